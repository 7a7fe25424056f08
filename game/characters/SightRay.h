#pragma once
// SightRay: a character's line of sight toward a target (the player). The ray is of any length,
// but what it meets first almost always lies before the target or a little past it (the
// target's own body, or the floor below an eye that stands over it), so the broadphase is
// walked along that stretch first and along the rest only when nothing is there
// (PhysicsWorld::RaycastNearFirst; the answer is always the whole ray's).

#include "platform/physics/PhysicsWorld.h"

namespace sn {

class SightRay {
 public:
  /// How far past the target the ray looks first.
  static constexpr float kPastTarget = 3;

  /// The first hit of the ray from `eye` along `direction`, of any length, on the layers in
  /// `mask`; `targetDistance` is how far along the ray the target lies.
  static bool Cast(PhysicsWorld& physics, Vec3 eye, Vec3 direction, float targetDistance,
                   RaycastHit& hit, LayerMask mask = LayerMask::DefaultRaycastLayers(),
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace sn
