#pragma once
// NavMeshObstacle: while its object is active and the component enabled, agents cannot path
// through the box it covers (grown by the agent radius); once deactivated they pass again.
// Obstacles present in the scene at bake time (active or not) get ground polygons of their
// own, so they block exactly their box; an obstacle added later or moved elsewhere blocks the
// polygons it overlaps by more than two voxels.

#include "platform/nav/NavFootprint.h"
#include "platform/scene/Component.h"

namespace sn {

class NavMeshObstacle final : public Component {
  SN_COMPONENT(NavMeshObstacle, Component)

 public:
  Vec3 center{0};  ///< box centre in the object's local space
  Vec3 size{1};    ///< box size in the object's local space (scaled by the transform)

  static void Describe(TypeBuilder<NavMeshObstacle>& t) {
    t.Field("center", &NavMeshObstacle::center).Field("size", &NavMeshObstacle::size);
  }

  /// The ground the box covers now (not grown by the agent radius).
  NavFootprint Footprint() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace sn
