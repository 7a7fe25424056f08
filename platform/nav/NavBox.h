#pragma once
// NavBox: a box of static scene geometry for the navigation bake: a floor agents walk on, or
// (with walkable off) a wall, pillar or ceiling that only blocks. Only objects marked static
// are baked; moving a NavBox after the bake changes nothing until the next scene load.

#include "platform/nav/NavGeometrySource.h"
#include "platform/scene/Component.h"

namespace sn {

class NavBox final : public Component, public NavGeometrySource {
  SN_COMPONENT(NavBox, Component)

 public:
  Vec3 center{0};        ///< box centre in the object's local space
  Vec3 size{1};          ///< box size in the object's local space (scaled by the transform)
  bool walkable = true;  ///< the top face is ground; off for walls and ceilings

  static void Describe(TypeBuilder<NavBox>& t) {
    t.Field("center", &NavBox::center)
        .Field("size", &NavBox::size)
        .Field("walkable", &NavBox::walkable);
  }

  void CollectTriangles(std::vector<Vec3>& points, std::vector<int>& indices) const override;
  bool walkableSurface() const override { return walkable; }
};

}  // namespace sn
