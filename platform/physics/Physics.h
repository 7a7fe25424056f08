/*
 * Declares casts that hold no state of their own and take the engine as their first argument. The
 * single casts answer with a bool and fill in a hit, while the others return a list that may be
 * empty. Left to their defaults, they reach without limit, skip the Ignore Raycast layer and
 * follow the world's own setting for triggers.
 */
#pragma once
// Physics: the casts of the engine's PhysicsWorld for components, called as
// Physics::Raycast(engine(), origin, direction, hit, ...). Without a PhysicsWorld service every
// cast hits nothing. Arguments and rules as in PhysicsWorld.

#include <vector>

#include "platform/physics/LayerMask.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

namespace sn {

// A forward declaration is enough, as the engine is passed by reference.
class Engine;

class Physics {
 public:
  // The members are all static, so there is nothing to construct.
  Physics() = delete;

  // Read hit only after a true result; a miss does not reset it.
  static bool Raycast(const Engine& engine, Vec3 origin, Vec3 direction, RaycastHit& hit,
                      float maxDistance = math::kInfinity,
                      LayerMask mask = LayerMask::DefaultRaycastLayers(),
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Whether the ray hits anything.
  static bool Raycast(const Engine& engine, Vec3 origin, Vec3 direction,
                      float maxDistance = math::kInfinity,
                      LayerMask mask = LayerMask::DefaultRaycastLayers(),
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(
      const Engine& engine, Vec3 origin, Vec3 direction, float maxDistance = math::kInfinity,
      LayerMask mask = LayerMask::DefaultRaycastLayers(),
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // A radius of 0 makes this the same cast as Raycast.
  static bool SphereCast(const Engine& engine, Vec3 origin, float radius, Vec3 direction,
                         RaycastHit& hit, float maxDistance = math::kInfinity,
                         LayerMask mask = LayerMask::DefaultRaycastLayers(),
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> SphereCastAll(
      const Engine& engine, Vec3 origin, float radius, Vec3 direction,
      float maxDistance = math::kInfinity, LayerMask mask = LayerMask::DefaultRaycastLayers(),
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace sn
