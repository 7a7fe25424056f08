#pragma once
// Door worlds built in code: a floor, a player with its camera, the teacher (active, with a
// wander selector), and a classroom door or a swinging door with short test clips and three
// plain materials, so a test can tell the looks and the sounds apart.

#include <memory>

#include "game/control/DataBase.h"
#include "game/doors/DoorScript.h"
#include "game/doors/SwingingDoorScript.h"
#include "platform/audio/AudioClip.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "tests/game/ChaseFixture.h"

namespace sn::testing {

class DoorFixture : public ChaseFixture {
 protected:
  static constexpr Vec3 kDoorAt{0, 0, 0};

  DoorFixture() {
    Floor({0, 0, 0}, {60, 1, 60});
    playerObject = &Player({0, 0, -4});
    camera = &MainCamera({0, 2, -4}, {0, 0, 1});
    selector = &Selector({{20, 0, 20}, {-20, 0, 20}});
    varno = &Teacher({20, 0, -20}, &playerObject->transform(), selector);
  }

  template <class T>
  static AssetRef<T> Asset(const char* path, std::shared_ptr<T> asset) {
    return AssetRef<T>{path, std::move(asset)};
  }
  static AssetRef<AudioClip> Clip(const char* path) {
    return Asset(path, AudioClip::FromSamples(std::vector<float>(22050, 0.1f), 1, 44100));
  }
  static AssetRef<Material> Look(const char* path) {
    return Asset(path, std::make_shared<Material>());
  }

  /// A child holding one thin solid box across the opening.
  Collider& Barrier(GameObject& door, const char* name) {
    GameObject& o = engine.CreateObject(name);
    o.transform().SetParent(&door.transform(), false);
    auto& c = o.AddComponent<MeshCollider>();
    c.SetSize({4, 3, 0.2f});
    c.SetCenter({0, 1.5f, 0});
    return c;
  }
  MeshRenderer& Face(GameObject& door, const char* name) {
    GameObject& o = engine.CreateObject(name);
    o.transform().SetParent(&door.transform(), false);
    return o.AddComponent<MeshRenderer>();
  }
  GameObject& Obstacle(GameObject& door, bool active) {
    GameObject& o = engine.CreateObject("Obstacle");
    o.transform().SetParent(&door.transform(), false);
    o.SetActive(active);
    return o;
  }
  /// The door object: a 4-unit opening at kDoorAt, trigger 0.9 deep, its own audio source.
  GameObject& DoorObject(const char* name) {
    GameObject& o = Object(name, kDoorAt);
    auto& trigger = o.AddComponent<BoxCollider>();
    trigger.SetTrigger(true);
    trigger.SetSize({4, 3, 0.9f});
    trigger.SetCenter({0, 1.5f, 0});
    o.AddComponent<AudioSource>();
    return o;
  }

  DoorScript& ClassroomDoor() {
    GameObject& o = DoorObject("Door");
    auto& door = o.AddComponent<DoorScript>();
    door.openingDistance = 8;
    door.player = &playerObject->transform();
    door.varno = varno;
    door.trigger = o.GetComponent<BoxCollider>();
    door.barrier = &Barrier(o, "Barrier");
    door.invisibleBarrier = &Barrier(o, "Invisible Barrier");
    door.inside = &Face(o, "Back");
    door.outside = &Face(o, "Front");
    door.doorOpen = openClip;
    door.doorClose = closeClip;
    door.closed = closedLook;
    door.open = openLook;
    door.obstacle = &Obstacle(o, false);
    return door;
  }

  SwingingDoorScript& SwingingDoor() {
    GameObject& o = DoorObject("SwingingDoor");
    auto& door = o.AddComponent<SwingingDoorScript>();
    door.gc = &Controller();
    door.varno = varno;
    door.trigger = o.GetComponent<BoxCollider>();
    door.barrier = &Barrier(o, "Barrier");
    door.obstacle = &Obstacle(o, true);
    door.inside = &Face(o, "Back");
    door.outside = &Face(o, "Front");
    door.closed = closedLook;
    door.open = openLook;
    door.locked = lockedLook;
    door.doorOpen = openClip;
    door.varnoDoor = voiceClip;
    door.bDoorLocked = true;
    return door;
  }

  /// A collider tagged `tag` (not in the door: tests hand it to the trigger hooks).
  Collider& Visitor(const char* tag) {
    GameObject& o = Object(tag, {30, 0, 30});
    o.SetTag(tag);
    auto& c = o.AddComponent<CapsuleCollider>();
    c.SetTrigger(true);
    return c;
  }

  /// The clips the door's audio source is playing now.
  static std::vector<const AudioClip*> Sounds(const Component& door) {
    return door.GetComponent<AudioSource>()->playingClips();
  }
  static const Material* LookOf(const Ref<MeshRenderer>& face) {
    return face->sharedMaterial().get();
  }
  /// The teacher heard a door: it follows a priority-1 noise at the door.
  bool TeacherHeadsForDoor() const {
    const Vec3 d = varno->agent->destination();
    return varno->currentPriority == 1 && glm::distance(Vec2(d.x, d.z), Vec2(0, 0)) < 0.5f;
  }

  AssetRef<AudioClip> openClip = Clip("open.wav");
  AssetRef<AudioClip> closeClip = Clip("close.wav");
  AssetRef<AudioClip> voiceClip = Clip("voice.wav");
  AssetRef<Material> closedLook = Look("closed.json");
  AssetRef<Material> openLook = Look("open.json");
  AssetRef<Material> lockedLook = Look("locked.json");
  GameObject* playerObject = nullptr;
  Camera* camera = nullptr;
  AILocationSelectorScript* selector = nullptr;
  VarnoScript* varno = nullptr;
};

}  // namespace sn::testing
