#pragma once
// A small physics scene built in code: an engine with a PhysicsWorld, an empty scene, helpers
// that make objects with colliders and bodies, and frames of exactly one physics step.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"

namespace sn::testing {

class PhysicsFixture : public ::testing::Test {
 protected:
  PhysicsFixture() {
    world = &engine.AddService(std::make_unique<PhysicsWorld>());
    engine.CreateEmptyScene("t");
  }

  GameObject& Object(const std::string& name, Vec3 position, GameObject* parent = nullptr) {
    GameObject& o = engine.CreateObject(name);
    if (parent) o.transform().SetParent(&parent->transform(), false);
    o.transform().SetPosition(position);
    return o;
  }
  BoxCollider& Box(GameObject& o, Vec3 size, bool trigger = false) {
    auto& c = o.AddComponent<BoxCollider>();
    c.SetSize(size);
    c.SetTrigger(trigger);
    return c;
  }
  SphereCollider& Sphere(GameObject& o, float radius, bool trigger = false) {
    auto& c = o.AddComponent<SphereCollider>();
    c.SetRadius(radius);
    c.SetTrigger(trigger);
    return c;
  }
  Rigidbody& Body(GameObject& o, bool kinematic = false, bool gravity = true) {
    auto& rb = o.AddComponent<Rigidbody>();
    rb.isKinematic = kinematic;
    rb.useGravity = gravity;
    return rb;
  }
  /// Frames of 0.02 s: one physics step each.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      engine.RunFrame(Time::kFixedDeltaTime);
  }

  Engine engine;
  PhysicsWorld* world = nullptr;
};

}  // namespace sn::testing
