/*
 * Walks every object the engine reports and turns it into JSON. Component fields and states are
 * read through the declared type information rather than per-class code, so a newly declared field
 * shows up without a change here.
 */
#include "platform/scene/SceneDump.h"

#include "platform/scene/Engine.h"
#include "platform/scene/FieldValue.h"

namespace sn {

using Json = nlohmann::json;

namespace {

Json WriteStates(const Component& c) {
  Json state = Json::object();
  for (const StateInfo& s : c.type().states()) {
    // What read() returns must still exist while Write uses the pointer, so both stay in one
    // expression.
    state[s.name] = FieldValue::Write(*s.type, s.read(c).get());
  }
  return state;
}

}  // namespace

Json SceneDump::Dump(Engine& engine) {
  Json objects = Json::array();
  for (GameObject* o : engine.AllObjects()) {
    Json components = Json::array();
    for (const auto& c : o->components()) {
      // Skipped because position and rotation are written as keys of the object itself.
      if (dynamic_cast<Transform*>(c.get())) continue;
      Json entry{{"type", c->type().name()}, {"enabled", c->enabled()}};
      Json fields = Json::object();
      for (const FieldInfo& f : c->type().fields()) {
        fields[f.name] = FieldValue::Write(*f.type, f.access(*c));
      }
      entry["fields"] = std::move(fields);
      // A type without declared states gets no "state" key, rather than an empty object.
      if (!c->type().states().empty()) entry["state"] = WriteStates(*c);
      components.push_back(std::move(entry));
    }
    objects.push_back({{"path", o->transform().Path()},
                       {"name", o->name()},
                       {"scene", o->scene().name()},
                       {"instanceId", o->instanceId()},
                       {"tag", o->tag()},
                       {"layer", o->layer()},
                       {"activeSelf", o->activeSelf()},
                       {"activeInHierarchy", o->activeInHierarchy()},
                       {"position", FieldValue::WriteVec3(o->transform().position())},
                       {"rotation", FieldValue::WriteVec3(o->transform().eulerAngles())},
                       {"components", std::move(components)}});
  }
  Scene* active = engine.activeScene();
  // With no active scene the name is an empty text, so the key is present either way.
  return Json{{"scene", active ? active->name() : std::string()},
              {"timeScale", engine.time().timeScale()},
              {"frameCount", engine.time().frameCount()},
              {"time", engine.time().time()},
              {"objects", std::move(objects)}};
}

}  // namespace sn
