#pragma once
// Small worlds for the prototype components: the game-core engine (physics, navigation, input
// registry) with an empty scene, static boxes for ground and walls, the physics-body player and
// frames of exactly one physics step.

#include "../game/GameCoreFixture.h"
#include "platform/core/Time.h"
#include "platform/nav/NavBox.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "prototypes/PlayerController.h"

namespace sn {

class PrototypeFixture : public GameCoreFixture {
 public:
  static constexpr float kRadius = 0.4f;
  static constexpr float kHeight = 2;

 protected:
  PrototypeFixture() { NewScene(); }

  /// A static box, walkable on top for the navigation bake.
  GameObject& Block(Vec3 center, Vec3 size, Vec3 euler = Vec3(0), bool walkable = true) {
    GameObject& o = engine->CreateObject("Block");
    o.SetStatic(true);
    o.transform().SetPosition(center);
    o.transform().SetRotation(math::FromEuler(euler));
    o.AddComponent<BoxCollider>().SetSize(size);
    NavBox& nav = o.AddComponent<NavBox>();
    nav.size = size;
    nav.walkable = walkable;
    return o;
  }
  /// A floor whose top is at y = 0.
  GameObject& Floor(Vec3 center, Vec3 size) {
    return Block(Vec3(center.x, -0.5f, center.z), Vec3(size.x, 1, size.z));
  }
  /// The physics-body player (a capsule of kRadius and kHeight around its position) with its
  /// camera 0.7 above.
  PlayerController& Player(Vec3 position, float yaw = 0) {
    GameObject& o = engine->CreateObject("Player");
    o.SetTag("Player");
    o.transform().SetPosition(position);
    o.transform().SetRotation(math::FromEuler(Vec3(0, yaw, 0)));
    Rigidbody& body = o.AddComponent<Rigidbody>();
    body.mass = 10;
    body.constraints = RigidbodyConstraints::FreezeRotation;
    CapsuleCollider& capsule = o.AddComponent<CapsuleCollider>();
    capsule.SetRadius(kRadius);
    capsule.SetHeight(kHeight);
    capsule.SetFriction(0);
    GameObject& eye = engine->CreateObject("Camera");
    eye.transform().SetParent(&o.transform(), false);
    eye.transform().SetLocalPosition(Vec3(0, 0.7f, 0));
    PlayerController& player = o.AddComponent<PlayerController>();
    player.cam = &eye.AddComponent<Camera>();
    return player;
  }
  /// Frames of one physics step each.
  void Steps(int n) { Frames(n, Time::kFixedDeltaTime); }
  void Seconds(float s) { Steps(static_cast<int>(s / Time::kFixedDeltaTime + 0.5f)); }
  bool Bake() { return engine->GetService<NavigationWorld>()->Bake(*engine->activeScene()); }
};

}  // namespace sn
