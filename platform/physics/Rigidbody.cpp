/*
 * Routes velocity, sleep and force calls to the simulation's body `bodyId_` while `world_` is set.
 * Without a world, velocities and the sleep flag live in the component's own fields. OnEnable
 * registers with the engine's PhysicsWorld; OnDisable, OnDestroy and the destructor unregister if
 * `world_` is still set.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/BulletWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"

namespace sn {

Rigidbody::~Rigidbody() {
  if (world_) world_->Unregister(*this);
}

Vec3 Rigidbody::velocity() const {
  return world_ ? world_->bullet().LinearVelocity(bodyId_) : velocity_;
}

void Rigidbody::SetVelocity(Vec3 v) {
  if (world_) {
    world_->bullet().SetLinearVelocity(bodyId_, v);
  } else {
    velocity_ = v;
  }
}

Vec3 Rigidbody::angularVelocity() const {
  return world_ ? world_->bullet().AngularVelocity(bodyId_) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
  if (world_) {
    world_->bullet().SetAngularVelocity(bodyId_, w);
  } else {
    angularVelocity_ = w;
  }
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  // Without a world the force is dropped, not kept for later as SetVelocity keeps its value.
  if (!world_ || isKinematic) return;
  world_->SyncBodyParams(*this);  // the mass of this moment counts
  BulletWorld& b = world_->bullet();
  switch (mode) {
    case ForceMode::Force:
      b.AddForce(bodyId_, force);
      break;
    case ForceMode::Acceleration:
      // Scaling by mass cancels the later division by it: 5 at mass 2 goes in as 10.
      b.AddForce(bodyId_, force * mass);
      break;
    case ForceMode::Impulse:
      b.AddImpulse(bodyId_, force);
      break;
    case ForceMode::VelocityChange:
      // Likewise, a velocity change of 3 at mass 2 is an impulse of 6.
      b.AddImpulse(bodyId_, force * mass);
      break;
  }
}

void Rigidbody::Sleep() {
  if (world_) {
    world_->bullet().Sleep(bodyId_);
  } else {
    // WakeUp clears only the flag, so these velocities stay zero afterwards.
    velocity_ = Vec3(0);
    angularVelocity_ = Vec3(0);
    sleeping_ = true;
  }
}

void Rigidbody::WakeUp() {
  if (world_) {
    world_->bullet().WakeUp(bodyId_);
  } else {
    sleeping_ = false;
  }
}

bool Rigidbody::IsSleeping() const {
  return world_ ? world_->bullet().IsSleeping(bodyId_) : sleeping_;
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = engine().GetService<PhysicsWorld>()) world->Register(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->Unregister(*this);
}

void Rigidbody::OnDestroy() {
  if (world_) world_->Unregister(*this);
}

}  // namespace sn
