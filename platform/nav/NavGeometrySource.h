#pragma once
// NavGeometrySource: implemented by components whose shape the navigation bake takes in. At
// scene load the bake asks every enabled component of every active static object that
// implements it for its triangles.

#include <vector>

#include "platform/core/Math.h"

namespace sn {

class NavGeometrySource {
 public:
  virtual ~NavGeometrySource() = default;

  /// Appends world-space triangles: corner points to `points` and three indices per triangle
  /// to `indices`, counting from 0 at the first point this call appends. A triangle counts as
  /// ground when cross(b - a, c - a) points up (within the slope limit).
  virtual void CollectTriangles(std::vector<Vec3>& points, std::vector<int>& indices) const = 0;
  /// True when agents may stand on the upward-facing triangles (floors); false when the shape
  /// only blocks (walls, ceilings, furniture tops agents must not reach).
  virtual bool walkableSurface() const { return true; }
};

}  // namespace sn
