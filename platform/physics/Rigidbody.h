#pragma once
// Rigidbody: makes its object, with the colliders on it and on its children, a simulated body.
// Dynamic bodies move by velocity, forces and gravity and write their pose back to the
// transform after each physics step; kinematic bodies follow their transform and push dynamic
// bodies aside. A body joins the scene's PhysicsWorld while enabled on an active object.
//
// Velocity and impulses act on the simulation at once; forces act during the next physics
// step. Moving the transform of a dynamic body teleports it (its velocity is kept).

#include <cstdint>

#include "platform/scene/Component.h"

namespace sn {

class PhysicsWorld;

/// How AddForce uses its vector.
enum class ForceMode {
  Force,           ///< newtons, over the next step (mass counts)
  Acceleration,    ///< units per second squared, over the next step (mass ignored)
  Impulse,         ///< an instant change of momentum (mass counts)
  VelocityChange,  ///< an instant change of velocity (mass ignored)
};

/// Axes a body may not move along or turn about; combine with |.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

class Rigidbody : public Component {
  SN_COMPONENT(Rigidbody, Component)

 public:
  float mass = 1;
  /// Slows the body: its velocity is scaled by 1 / (1 + drag * dt) every step.
  float drag = 0;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;

  static void Describe(TypeBuilder<Rigidbody>& t) {
    t.Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("constraints", &Rigidbody::constraints);
  }

  Rigidbody() = default;
  ~Rigidbody() override;

  /// Units per second. A kinematic body reports the velocity of its last step's move; writing
  /// to it changes nothing.
  Vec3 velocity() const;
  void SetVelocity(Vec3 v);
  /// Radians per second about each world axis.
  Vec3 angularVelocity() const;
  void SetAngularVelocity(Vec3 w);
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);

  /// Puts the body to rest (velocity zero) until something wakes it: a velocity, a force, a
  /// touch by another body, or WakeUp.
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  bool freezeRotation() const {
    return HasConstraint(constraints, RigidbodyConstraints::FreezeRotation);
  }
  /// Part of a PhysicsWorld right now.
  bool inWorld() const { return world_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  struct Pose {
    Vec3 position{0};
    Quat rotation = math::Identity();
  };
  PhysicsWorld* world_ = nullptr;
  int bodyId_ = -1;
  uint64_t serial_ = 0;
  Pose lastPose_;  // the transform pose the world last wrote or saw
  // Kept while the body is not in a world.
  Vec3 velocity_{0};
  Vec3 angularVelocity_{0};
  bool sleeping_ = false;
};

}  // namespace sn
