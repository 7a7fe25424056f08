#pragma once
// NavHit: a point found on the navigation mesh by a nearest-point or ray query.

#include "platform/core/Math.h"

namespace sn {

struct NavHit {
  Vec3 position{0};    ///< the point on the mesh
  Vec3 normal{0};      ///< for ray queries: the normal of the mesh edge that stopped the ray
  float distance = 0;  ///< from the query point (nearest point) or along the ray
  bool hit = false;
};

}  // namespace sn
