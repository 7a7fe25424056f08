/*
 * Searches a sight ray's likeliest stretch first.
 */
#include "game/characters/SightRay.h"

namespace sn {

bool SightRay::Cast(PhysicsWorld& physics, Vec3 eye, Vec3 direction, float targetDistance,
                    RaycastHit& hit, LayerMask mask, QueryTriggerInteraction triggers) {
  // With the target 12 units away, the first stretch ends at 15.
  return physics.RaycastNearFirst(eye, direction, hit, targetDistance + kPastTarget,
                                  math::kInfinity, mask, triggers);
}

}  // namespace sn
