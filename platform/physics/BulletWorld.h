#pragma once
// BulletWorld: the Bullet simulation behind PhysicsWorld, in terms of plain integer ids. It knows
// nothing of scene objects: PhysicsWorld maps colliders to shapes and rigidbodies to bodies.
//
// - A body is a Bullet rigid body (dynamic or kinematic). Its solid shapes form one compound;
//   its trigger shapes are separate sensor objects that follow it. A kinematic body with no
//   solid shape stays out of Bullet's world (it has nothing to collide with): only its sensors
//   are there, and its velocity is worked out from its moves when asked for.
// - A shape that belongs to no body is a static object (solid or trigger).
// - Shape poses are relative to their body when they have one, else in world space.
// - Ray and sphere casts use Bullet's broadphase to find candidates and CollisionShape's exact
//   analytic tests for the hits. Trigger overlaps are searched for among the pairs of sensors
//   and other objects that Bullet's broadphase keeps as their boxes start and stop meeting; a
//   pair of objects that did not change since it was last answered keeps its answer untested.
// Bullet types stay inside BulletWorld.cpp.

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/CollisionShape.h"

namespace sn {

class BulletWorld {
 public:
  struct Pose {
    Vec3 position{0};
    Quat rotation = math::Identity();
    bool operator==(const Pose&) const = default;
  };

  struct BodyParams {
    float mass = 1;
    bool kinematic = false;
    bool useGravity = true;
    Vec3 linearFactor{1};   ///< 0 on an axis freezes the position along it
    Vec3 angularFactor{1};  ///< 0 on an axis freezes the rotation about it
    float drag = 0;         ///< velocity is scaled by 1 / (1 + drag * dt) each step
    float angularDrag = 0.05f;
    bool operator==(const BodyParams&) const = default;
  };

  struct ShapeParams {
    CollisionShape shape;
    Pose pose;      ///< relative to the body when `body` >= 0, else world space
    int body = -1;  ///< the owning body, or -1 for a static shape
    bool trigger = false;
    float friction = 0.6f;
    float restitution = 0;
    bool operator==(const ShapeParams&) const = default;
  };

  struct Hit {
    int shape = -1;
    float distance = 0;
    Vec3 point{0};
    Vec3 normal{0};
  };

  /// Decides whether a cast may hit a shape: a plain function and the context it reads, so a
  /// cast builds nothing to filter with. The default lets every shape through.
  struct Filter {
    bool (*accepts)(const void* context, int shape) = nullptr;
    const void* context = nullptr;
    bool operator()(int shape) const { return !accepts || accepts(context, shape); }
  };

  BulletWorld();
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  void SetGravity(Vec3 gravity);
  Vec3 gravity() const;

  // ---- Bodies
  int AddBody(const BodyParams& params, const Pose& pose);
  /// Removes a body; its shapes stay where they are as static shapes.
  void RemoveBody(int body);
  void SetBodyParams(int body, const BodyParams& params);
  const BodyParams& bodyParams(int body) const;
  Pose BodyPose(int body) const;
  /// Dynamic bodies jump there and keep their velocity; kinematic bodies reach it in the next
  /// step (their velocity follows from the move).
  void SetBodyPose(int body, const Pose& pose);
  Vec3 LinearVelocity(int body) const;
  void SetLinearVelocity(int body, Vec3 velocity);
  Vec3 AngularVelocity(int body) const;
  void SetAngularVelocity(int body, Vec3 velocity);
  /// Forces and torques act during the next step; impulses change the velocity at once.
  void AddForce(int body, Vec3 force);
  void AddImpulse(int body, Vec3 impulse);
  void AddTorque(int body, Vec3 torque);
  void AddTorqueImpulse(int body, Vec3 impulse);
  void Sleep(int body);
  void WakeUp(int body);
  bool IsSleeping(int body) const;

  // ---- Shapes
  int AddShape(const ShapeParams& params);
  /// Brings a shape to `params`, doing only the work the difference needs.
  void UpdateShape(int shape, const ShapeParams& params);
  void RemoveShape(int shape);
  const ShapeParams& shapeParams(int shape) const;
  Pose ShapeWorldPose(int shape) const;

  // ---- Simulation and queries
  /// One step of `dt` seconds; then attached trigger shapes follow their bodies.
  void Step(float dt);
  /// Every overlapping pair of shapes with at least one trigger and at least one shape on a
  /// body, never two shapes of the same body; each pair once as (lower id, higher id), sorted.
  /// Pairs of two objects that did not change since the last search are not tested again.
  void FindTriggerOverlaps(std::vector<std::pair<int, int>>& out);
  /// Every shape that a sphere of `radius` (0: a ray) moving from `origin` along the unit vector
  /// `dir` touches within `maxDistance` (may be infinite), sorted by distance then shape id.
  /// Shapes that the cast starts in are not reported.
  void CastAll(Vec3 origin, Vec3 dir, float radius, float maxDistance, const Filter& filter,
               std::vector<Hit>& out) const;
  /// The nearest of CastAll's hits.
  bool CastFirst(Vec3 origin, Vec3 dir, float radius, float maxDistance, const Filter& filter,
                 Hit& out) const;

  size_t bodyCount() const;
  size_t shapeCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sn
