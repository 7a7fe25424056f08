/*
 * Keeps an obstacle registered with the engine's NavigationWorld while it is enabled and derives
 * its ground footprint; without that service, enabling and disabling do nothing.
 */
#include "platform/nav/NavMeshObstacle.h"

#include "platform/nav/NavigationWorld.h"
#include "platform/scene/Engine.h"

namespace sn {

NavFootprint NavMeshObstacle::Footprint() const {
  return NavFootprint::FromBox(transform().localToWorld(), center, size);
}

void NavMeshObstacle::OnEnable() {
  if (NavigationWorld* world = NavigationWorld::Find(engine())) world->Register(*this);
}

void NavMeshObstacle::OnDisable() {
  if (NavigationWorld* world = NavigationWorld::Find(engine())) world->Unregister(*this);
}

}  // namespace sn
