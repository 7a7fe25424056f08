#pragma once
// QueryTriggerInteraction: whether a ray or sphere cast hits trigger volumes.

namespace sn {

enum class QueryTriggerInteraction {
  UseGlobal,  ///< the world's setting (PhysicsWorld::queriesHitTriggers, on by default)
  Ignore,     ///< pass through triggers
  Collide,    ///< hit triggers
};

}  // namespace sn
