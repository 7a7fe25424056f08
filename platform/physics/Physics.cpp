/*
 * Forwards static cast calls to the PhysicsWorld service of the given engine. Each call looks the
 * service up afresh, so nothing is cached and the service may come or go between calls. A missing
 * world reads as a miss: false from the single casts, an empty list from the others.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"

namespace sn {

bool Physics::Raycast(const Engine& engine, Vec3 origin, Vec3 direction, RaycastHit& hit,
                      float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
  PhysicsWorld* world = engine.GetService<PhysicsWorld>();
  // The && stops before the world is used when there is none, and hit then stays as the caller
  // left it.
  return world && world->Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

bool Physics::Raycast(const Engine& engine, Vec3 origin, Vec3 direction, float maxDistance,
                      LayerMask mask, QueryTriggerInteraction triggers) {
  // The hit is needed by the overload called below and is dropped here; the cost is that of a full
  // nearest-hit cast.
  RaycastHit hit;
  return Raycast(engine, origin, direction, hit, maxDistance, mask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Engine& engine, Vec3 origin, Vec3 direction,
                                            float maxDistance, LayerMask mask,
                                            QueryTriggerInteraction triggers) {
  PhysicsWorld* world = engine.GetService<PhysicsWorld>();
  if (!world) return {};
  return world->RaycastAll(origin, direction, maxDistance, mask, triggers);
}

bool Physics::SphereCast(const Engine& engine, Vec3 origin, float radius, Vec3 direction,
                         RaycastHit& hit, float maxDistance, LayerMask mask,
                         QueryTriggerInteraction triggers) {
  PhysicsWorld* world = engine.GetService<PhysicsWorld>();
  return world && world->SphereCast(origin, radius, direction, hit, maxDistance, mask, triggers);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Engine& engine, Vec3 origin, float radius,
                                               Vec3 direction, float maxDistance, LayerMask mask,
                                               QueryTriggerInteraction triggers) {
  PhysicsWorld* world = engine.GetService<PhysicsWorld>();
  if (!world) return {};
  return world->SphereCastAll(origin, radius, direction, maxDistance, mask, triggers);
}

}  // namespace sn
