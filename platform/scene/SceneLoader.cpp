/*
 * Turns scene and template JSON into live objects in three passes. A Builder first creates the
 * object tree, merging template instances on the way, and only queues references to objects and
 * components. It then resolves those references by path, once their targets exist, and asset
 * fields wait in SceneAssets to be loaded last. Checks throw a LoadError from whatever depth they
 * are at, Guarded turns it into the caller's error text, and the partly built scene goes back to
 * the engine.
 */
#include "platform/scene/SceneLoader.h"

#include <sstream>

#include "platform/core/ReadFile.h"
#include "platform/scene/Engine.h"
#include "platform/scene/FieldValue.h"
#include "platform/scene/JsonText.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/SceneAssets.h"
#include "platform/scene/SceneSettings.h"

namespace sn {

using Json = nlohmann::json;

namespace {

// Limits chains in which a template's root object is itself an instance of a template, so one that
// names itself there ends here. A template that names itself among its children nests objects
// instead, and kMaxObjectDepth stops it.
constexpr int kMaxTemplateDepth = 16;
// Bounds on what one file may build (the School has under a thousand objects, 130 KB, and nests
// objects eight deep): a hostile file gets an error long before it can exhaust memory or stack.
constexpr uint64_t kMaxSceneBytes = 16ull << 20;
constexpr uint64_t kMaxTemplateBytes = 4ull << 20;
constexpr int kMaxObjects = 100000;
constexpr int kMaxObjectDepth = 64;

/// One reference field waiting for the whole tree to exist.
struct PendingRef {
  // Points into the component's own storage, so a list holding the field must not be resized until
  // the references are resolved.
  void* field;
  // For a list entry this is the element's type, not the list's.
  const FieldType* type;
  std::string path;
  GameObject* holder;
  std::string where;  // "object '/A/B': component 'X': field 'y'"
};

// Carries the finished message. It does not derive from std::exception, so it needs its own
// handler in Guarded.
struct LoadError {
  std::string message;
};

// Builds one file's or one template's objects into one scene. Build has to run for each root entry
// before ResolveReferences is called. After a throw the scene holds a partial tree, which the
// caller has to discard.
class Builder {
 public:
  Builder(Engine& engine, Scene& scene, std::string file, SceneAssets& assets)
      : engine_(engine), scene_(scene), file_(std::move(file)), assets_(assets) {}

  // Creates the object, then its components, then its children, so a parent is created before its
  // children. `depth` counts template steps, not object levels, and passes to the children
  // unchanged.
  GameObject& Build(const Json& entry, GameObject* parent, int depth) {
    // Only a template instance needs a merged copy; a plain entry is read where it is.
    Json merged;
    if (!entry.is_object()) throw LoadError{file_ + ": an object entry must be a JSON object"};
    if (entry.contains("template")) merged = Effective(entry, depth);
    const Json& effective = entry.contains("template") ? merged : entry;
    const bool named = effective.contains("name") && effective["name"].is_string();
    const std::string name = named ? effective["name"].get<std::string>() : std::string();
    // Worked out before the name check, so that an unnamed object can still be located by its
    // parent: under /A it is reported as "/A/".
    const std::string where = (parent ? parent->transform().Path() : std::string()) + "/" + name;
    if (!named) Fail(where, "", "", "an object needs a \"name\" text");
    // Counted before creation: object 100000 still passes, and the next one fails before the
    // engine makes it.
    if (++objectCount_ > kMaxObjects) {
      Fail(where, "", "", "more than " + std::to_string(kMaxObjects) + " objects in one file");
    }
    // A root has no ancestors and counts 0; an object with 64 ancestors is refused, so a tree has
    // at most 64 levels.
    if (ObjectDepth(parent) >= kMaxObjectDepth) {
      Fail(where, "", "", "objects nest more than " + std::to_string(kMaxObjectDepth) + " deep");
    }
    GameObject& object = engine_.NewObject(name, scene_, parent);
    // Objects and components share one sequence: a first object with two components takes 1, 2 and
    // 3, and its first child takes 4. Changing the build order changes these ids.
    object.SetInstanceId(nextId_++);
    ReadObjectFields(effective, object, where);
    if (effective.contains("components")) {
      const Json& components = effective["components"];
      if (!components.is_array()) Fail(where, "", "components", "expected a list");
      for (const Json& c : components)
        BuildComponent(c, object, where);
    }
    if (effective.contains("children")) {
      const Json& children = effective["children"];
      if (!children.is_array()) Fail(where, "", "children", "expected a list");
      for (const Json& child : children)
        Build(child, &object, depth);
    }
    return object;
  }

  static int ObjectDepth(GameObject* parent) {
    int depth = 0;
    for (Transform* t = parent ? &parent->transform() : nullptr; t; t = t->parent())
      ++depth;
    return depth;
  }

  // One reference that cannot be resolved fails the whole build, unlike an asset that does not
  // load, which only leaves its field empty.
  void ResolveReferences() {
    for (const PendingRef& ref : pending_) {
      std::string error;
      if (!ResolveReference(ref, error)) throw LoadError{file_ + ": " + ref.where + ": " + error};
    }
  }

 private:
  // Empty parts are left out, giving for example "a.json: object '/A': field 'layer': expected a
  // whole number from 0 to 31".
  [[noreturn]] void Fail(const std::string& object, const std::string& component,
                         const std::string& field, const std::string& message) const {
    std::string text = file_ + ": object '" + object + "'";
    if (!component.empty()) text += ": component '" + component + "'";
    if (!field.empty()) text += ": field '" + field + "'";
    throw LoadError{text + ": " + message};
  }

  // A template instance: the template's object with the instance's own keys on top.
  Json Effective(const Json& entry, int depth) {
    if (!entry.is_object()) throw LoadError{file_ + ": an object entry must be a JSON object"};
    // Ends the recursion: the innermost plain object is the base on which each outer layer is put.
    if (!entry.contains("template")) return entry;
    const std::string label = entry.contains("name") && entry["name"].is_string()
                                  ? entry["name"].get<std::string>()
                                  : std::string("?");
    if (!entry["template"].is_string()) Fail(label, "", "template", "expected a file path");
    if (depth >= kMaxTemplateDepth) Fail(label, "", "template", "templates nest too deeply");
    std::string error;
    const std::string path = entry["template"].get<std::string>();
    auto tmpl = engine_.assets().Load<ObjectTemplate>(path, error);
    if (!tmpl) Fail(label, "", "template", error);
    assets_.Keep(tmpl);
    // The template's own template is merged first, so the outermost entry has the last word: with
    // layer 1 in the base, 2 in the template and 3 in the instance, the object gets 3.
    Json merged = Effective(tmpl->root(), depth + 1);
    // Components are matched by type and children are added after the template's own. Any other
    // key replaces the template's value whole, so an instance that changes one coordinate has to
    // give the full position.
    for (const auto& [key, value] : entry.items()) {
      if (key == "template") continue;
      if (key == "components") {
        MergeComponents(merged, value, label);
      } else if (key == "children") {
        if (!value.is_array()) Fail(label, "", "children", "expected a list");
        // If the template has no children, the key starts as null and push_back turns it into a
        // list.
        for (const Json& c : value)
          merged["children"].push_back(c);
      } else {
        merged[key] = value;
      }
    }
    return merged;
  }

  // Pairs each override with the first template component of the same type that no earlier
  // override has taken. With template types Light, Audio, Light and two Light overrides, the first
  // goes to index 0 and the second to index 2.
  void MergeComponents(Json& merged, const Json& overrides, const std::string& label) {
    if (!overrides.is_array()) Fail(label, "", "components", "expected a list");
    Json& base = merged["components"];
    if (!base.is_array()) base = Json::array();
    std::vector<bool> used(base.size(), false);
    for (const Json& o : overrides) {
      if (!o.is_object() || !o.contains("type"))
        Fail(label, "", "components", "entry without type");
      bool applied = false;
      for (size_t i = 0; i < base.size() && !applied; ++i) {
        if (used[i] || !base[i].is_object() || !base[i].contains("type") ||
            base[i]["type"] != o["type"])
          continue;
        // Only the keys the override names change, and each value is replaced whole: a list is not
        // merged element by element.
        for (const auto& [k, v] : o.items())
          base[i][k] = v;
        used[i] = applied = true;
      }
      if (!applied) base.push_back(o);
    }
  }

  void ReadObjectFields(const Json& entry, GameObject& object, const std::string& where) {
    // "components" and "children" are listed, though Build reads them, because this check sees the
    // whole entry. "template" is absent because merging has already dropped it.
    static const char* const kKnown[] = {"name",     "tag",      "layer", "active",     "static",
                                         "position", "rotation", "scale", "components", "children"};
    // Unknown keys fail before any value is applied, so a misspelt key is reported instead of
    // being ignored.
    for (const auto& [key, value] : entry.items()) {
      bool known = false;
      for (const char* k : kKnown)
        known = known || key == k;
      if (!known) Fail(where, "", key, "unknown object key");
    }
    if (entry.contains("tag")) {
      if (!entry["tag"].is_string()) Fail(where, "", "tag", "expected a text");
      object.SetTag(entry["tag"].get<std::string>());
    }
    if (entry.contains("layer")) {
      if (!entry["layer"].is_number_integer() || entry["layer"].get<int>() < 0 ||
          entry["layer"].get<int>() > 31)
        Fail(where, "", "layer", "expected a whole number from 0 to 31");
      object.SetLayer(entry["layer"].get<int>());
    }
    if (entry.contains("active")) {
      if (!entry["active"].is_boolean()) Fail(where, "", "active", "expected true or false");
      object.InitActiveSelf(entry["active"].get<bool>());
    }
    if (entry.contains("static")) {
      if (!entry["static"].is_boolean()) Fail(where, "", "static", "expected true or false");
      object.SetStatic(entry["static"].get<bool>());
    }
    // These three are relative to the parent. A missing key leaves the transform as the new object
    // came with it.
    Transform& t = object.transform();
    Vec3 v;
    std::string error;
    if (entry.contains("position")) {
      if (!FieldValue::ReadVec3(entry["position"], v, error)) Fail(where, "", "position", error);
      t.SetLocalPosition(v);
    }
    if (entry.contains("rotation")) {
      if (!FieldValue::ReadVec3(entry["rotation"], v, error)) Fail(where, "", "rotation", error);
      t.SetLocalEulerAngles(v);
    }
    if (entry.contains("scale")) {
      if (!FieldValue::ReadVec3(entry["scale"], v, error)) Fail(where, "", "scale", error);
      t.SetLocalScale(v);
    }
  }

  void BuildComponent(const Json& entry, GameObject& object, const std::string& where) {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
      Fail(where, "", "components", "each component needs a \"type\" text");
    }
    const std::string typeName = entry["type"].get<std::string>();
    const TypeInfo* type = engine_.types().Find(typeName);
    if (!type) Fail(where, typeName, "", "unknown component type");
    if (!type->canCreate()) Fail(where, typeName, "", "this component type cannot be added");
    // Added before its fields are read, because their values are written straight into the
    // component's storage.
    Component* component = object.AddComponent(*type);
    component->SetInstanceId(nextId_++);
    // The JSON library iterates an object's keys in sorted order, not in file order, so no field,
    // nor "enabled", can count on its place in the file.
    for (const auto& [key, value] : entry.items()) {
      if (key == "type") continue;
      if (key == "enabled") {
        if (!value.is_boolean()) Fail(where, typeName, key, "expected true or false");
        component->SetEnabled(value.get<bool>());
        continue;
      }
      const FieldInfo* field = type->FindField(key);
      if (!field) Fail(where, typeName, key, "unknown field");
      ReadField(value, *field->type, field->access(*component), object,
                "object '" + where + "': component '" + typeName + "': field '" + key + "'");
    }
  }

  // Writes plain values at once but defers the two kinds that depend on something else: references
  // wait in pending_ and assets in SceneAssets. Lists recurse, so a list of references queues one
  // entry for each element that is not null.
  void ReadField(const Json& value, const FieldType& type, void* storage, GameObject& holder,
                 const std::string& whereField) {
    std::string error;
    switch (type.kind) {
      case FieldKind::ObjectRef:
      case FieldKind::ComponentRef:
        // Null leaves the storage as it is and queues nothing.
        if (value.is_null()) return;
        if (!value.is_string()) throw LoadError{file_ + ": " + whereField + ": expected a path"};
        pending_.push_back({storage, &type, value.get<std::string>(), &holder, whereField});
        return;
      case FieldKind::AssetRef: {
        // An empty path counts as not set here, whereas an empty object or component reference
        // fails when it is resolved.
        if (value.is_null() || (value.is_string() && value.get<std::string>().empty())) return;
        if (!value.is_string()) {
          throw LoadError{file_ + ": " + whereField + ": expected an asset path"};
        }
        // Loaded once the whole tree is built (SceneAssets::Load).
        assets_.Add(storage, type, value.get<std::string>(), whereField);
        return;
      }
      case FieldKind::List:
        if (!value.is_array()) throw LoadError{file_ + ": " + whereField + ": expected a list"};
        // Sized once, before the loop, because queued references and assets keep the addresses of
        // elements; resizing again afterwards could leave those addresses dangling.
        type.resize(storage, value.size());
        for (size_t i = 0; i < value.size(); ++i) {
          ReadField(value[i], *type.element, type.at(storage, i), holder,
                    whereField + "[" + std::to_string(i) + "]");
        }
        return;
      default:
        if (!FieldValue::Read(value, type, storage, error)) {
          throw LoadError{file_ + ": " + whereField + ": " + error};
        }
    }
  }

  // Returns null when nothing matches, and the caller makes that an error. A leading slash starts
  // at the scene roots; any other path starts at `holder`.
  GameObject* FindPath(const std::string& path, GameObject& holder) const {
    if (path.empty()) return nullptr;
    if (path.front() != '/') {
      // Relative to the object holding the field: ".", "..", "./Child", "../Sibling/Child".
      Transform* t = &holder.transform();
      std::stringstream parts(path);
      std::string part;
      // A ".." above the root makes t null, which ends the walk without a match.
      while (t && std::getline(parts, part, '/')) {
        if (part == "." || part.empty()) continue;
        if (part == "..") {
          t = t->parent();
        } else {
          t = t->Find(part);
        }
      }
      return t ? &t->gameObject() : nullptr;
    }
    // For "/A/B/C" the rest is "A/B/C", the root name "A", and Find gets "B/C". For "/A" there is
    // no further slash and the root itself is the answer.
    const std::string rest = path.substr(1);
    const size_t slash = rest.find('/');
    const std::string rootName = rest.substr(0, slash);
    // The scene being built comes first, so its own objects win over others with the same path.
    // The loaded scenes follow, which lets a template instance refer to objects of the running
    // game.
    std::vector<Scene*> scenes{&scene_};
    for (Scene* s : engine_.loadedScenes()) {
      if (s != &scene_) scenes.push_back(s);
    }
    for (Scene* s : scenes) {
      for (GameObject* root : s->roots()) {
        if (root->name() != rootName) continue;
        if (slash == std::string::npos) return root;
        // Roots may share a name, so if this one lacks the rest of the path the search goes on to
        // the next.
        if (Transform* t = root->transform().Find(rest.substr(slash + 1))) return &t->gameObject();
      }
    }
    return nullptr;
  }

  bool ResolveReference(const PendingRef& ref, std::string& error) const {
    std::string objectPath = ref.path;
    std::string typeName;
    if (ref.type->kind == FieldKind::ComponentRef) {
      // "/A/B:Light" splits at the last colon into the path "/A/B" and the type "Light". Without a
      // suffix the field's declared type is looked for. Object references are not split, so a
      // colon there stays part of the path.
      const size_t colon = objectPath.rfind(':');
      if (colon != std::string::npos) {
        typeName = objectPath.substr(colon + 1);
        objectPath = objectPath.substr(0, colon);
      }
    }
    GameObject* target = FindPath(objectPath, *ref.holder);
    if (!target) {
      error = "no object at '" + objectPath + "'";
      return false;
    }
    if (ref.type->kind == FieldKind::ObjectRef) {
      *static_cast<Ref<GameObject>*>(ref.field) = Ref<GameObject>(target);
      return true;
    }
    const TypeInfo* wanted = &ref.type->targetType();
    if (!typeName.empty()) {
      wanted = engine_.types().Find(typeName);
      // Covers a registry without an entry for Transform, so that a path can still name that type.
      if (!wanted && typeName == "Transform") wanted = &Transform::StaticType();
      if (!wanted) {
        error = "unknown component type '" + typeName + "'";
        return false;
      }
    }
    Component* c = target->GetComponent(*wanted);
    if (!c) {
      error = "object '" + objectPath + "' has no " + wanted->name();
      return false;
    }
    // A type named in the path need not fit the field's declared type; setComponent refuses a
    // mismatch, which then fails the build.
    if (!ref.type->setComponent(ref.field, c)) {
      error = c->type().name() + " is not a " + ref.type->targetType().name();
      return false;
    }
    return true;
  }

  Engine& engine_;
  Scene& scene_;
  std::string file_;
  SceneAssets& assets_;
  std::vector<PendingRef> pending_;
  int64_t nextId_ = 1;
  int objectCount_ = 0;
};

// Runs one build step and turns whatever it throws into `error`, naming the file: a scene or
// template that cannot be built is an error for the caller, never an abort.
template <class Step>
bool Guarded(const std::string& fileLabel, std::string& error, Step&& step) {
  // Json::exception derives from std::exception, so its handler must come before the general one
  // to be reached.
  try {
    step();
    return true;
  } catch (const LoadError& e) {
    error = e.message;
  } catch (const Json::exception& e) {
    error = fileLabel + ": " + e.what();
  } catch (const std::exception& e) {
    error = fileLabel + ": cannot be built (" + e.what() + ")";
  }
  return false;
}

std::string HashText(const std::string& text) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a, 64 bits
  // Unsigned, so that bytes from 0x80 up are not sign-extended into the high bits and the result
  // does not depend on whether plain char is signed.
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  // Sixteen hex digits and the closing zero. Small values are padded with zeros, so the text has
  // the same length for every input.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

}  // namespace

// Path, readability and size are checked before any object exists, so these failures leave nothing
// to discard.
std::unique_ptr<Scene> SceneLoader::Load(Engine& engine, const std::string& path,
                                         const std::string& name, int buildIndex,
                                         SceneAssets& assets, std::string& error) {
  const auto full = engine.assets().Resolve(path);
  if (full.empty()) {
    error = path + ": cannot read the scene file (the path leaves the assets folder)";
    return nullptr;
  }
  std::string why;
  const auto text = ReadFileText(full, kMaxSceneBytes, why);
  if (!text) {
    error = path + ": cannot read the scene file (" + why + ")";
    return nullptr;
  }
  auto scene = BuildFromText(engine, *text, path, name, buildIndex, assets, error);
  if (scene) scene->SetPath(path);
  return scene;
}

std::unique_ptr<Scene> SceneLoader::LoadFromText(Engine& engine, const std::string& text,
                                                 const std::string& fileLabel,
                                                 const std::string& name, int buildIndex,
                                                 std::string& error) {
  SceneAssets assets;
  auto scene = BuildFromText(engine, text, fileLabel, name, buildIndex, assets, error);
  // Only after a successful build: on failure the waiting fields point into the discarded scene.
  if (scene) assets.Load(engine.assets(), fileLabel);
  return scene;
}

// On failure `assets` may still list fields of the discarded scene, so the caller must drop it and
// not load it.
std::unique_ptr<Scene> SceneLoader::BuildFromText(Engine& engine, const std::string& text,
                                                  const std::string& fileLabel,
                                                  const std::string& name, int buildIndex,
                                                  SceneAssets& assets, std::string& error) {
  std::optional<Json> parsed = JsonText::Parse(text, fileLabel, error);
  if (!parsed) return nullptr;
  const Json& json = *parsed;
  auto scene = std::make_unique<Scene>(name, buildIndex);
  // Taken from the raw text, not the parsed JSON, so even a change of white space gives a new
  // hash.
  scene->SetContentHash(HashText(text));
  const bool built = Guarded(fileLabel, error, [&] {
    if (!json.is_object()) throw LoadError{fileLabel + ": a scene file is a JSON object"};
    for (const auto& [key, value] : json.items()) {
      if (key != "objects" && key != "settings" && key != "format") {
        throw LoadError{fileLabel + ": unknown top-level key '" + key + "'"};
      }
    }
    if (json.contains("settings")) {
      if (!json["settings"].is_object())
        throw LoadError{fileLabel + ": settings must be an object"};
      // Without this key the scene keeps the default settings from its constructor.
      scene->SetSettings(std::make_unique<SceneSettings>(json["settings"]));
    }
    Builder builder(engine, *scene, fileLabel, assets);
    if (json.contains("objects")) {
      if (!json["objects"].is_array()) throw LoadError{fileLabel + ": objects must be a list"};
      for (const Json& entry : json["objects"])
        builder.Build(entry, nullptr, 0);
    }
    // Comes after the loop over all root entries, so a reference may point to an object further
    // down the file.
    builder.ResolveReferences();
  });
  if (!built) {
    // The objects were created through the engine, so a partial scene is handed back to it instead
    // of simply being destroyed.
    engine.DiscardScene(std::move(scene));
    return nullptr;
  }
  return scene;
}

GameObject* SceneLoader::Instantiate(Engine& engine, const ObjectTemplate& objectTemplate,
                                     Scene& scene, GameObject* parent, std::string& error) {
  // Build into a scratch scene first so that a broken template leaves nothing behind.
  auto scratch = std::make_unique<Scene>(scene.name(), scene.buildIndex());
  GameObject* root = nullptr;
  SceneAssets assets;
  const bool built = Guarded(objectTemplate.path(), error, [&] {
    Builder builder(engine, *scratch, objectTemplate.path(), assets);
    // Built without a parent even if one was given, so ".." in a template's references cannot
    // climb to the object it will be placed under.
    root = &builder.Build(objectTemplate.root(), nullptr, 0);
    builder.ResolveReferences();
  });
  if (!built) {
    engine.DiscardScene(std::move(scratch));
    return nullptr;
  }
  // Done while the objects are still in the scratch scene, so their asset fields are set before
  // they join the target. An asset that does not load gives a warning and does not fail the call.
  assets.Load(engine.assets(), objectTemplate.path());
  // `root` is returned after this, so the adoption has to hand over the same objects and not make
  // new ones.
  engine.AdoptObjects(*scratch, scene, parent);
  return root;
}

void SceneLoader::RegisterTemplateLoader(AssetCache& assets) {
  assets.RegisterLoader<ObjectTemplate>(
      [](const std::filesystem::path& full, std::string& error) -> std::shared_ptr<Asset> {
        // Only the file name: when a scene or template names this one, Effective puts the
        // referring file and object in front.
        const std::string label = full.filename().string();
        std::string why;
        const auto text = ReadFileText(full, kMaxTemplateBytes, why);
        if (!text) {
          error = label + ": cannot read the template file (" + why + ")";
          return nullptr;
        }
        std::optional<Json> json = JsonText::Parse(*text, label, error);
        if (!json) return nullptr;
        // Checks just the outer shape. The keys inside "object" are checked at each build, after
        // an instance's own keys have been merged in.
        if (!json->is_object() || !json->contains("object") || !(*json)["object"].is_object()) {
          error = label + ": a template file holds one \"object\"";
          return nullptr;
        }
        return std::make_shared<ObjectTemplate>(std::move((*json)["object"]));
      });
}

}  // namespace sn
