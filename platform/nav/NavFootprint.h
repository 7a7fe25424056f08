#pragma once
// NavFootprint: the ground area a box covers, as a convex outline in the horizontal (x, z)
// plane and a vertical range. Obstacles block the navigation mesh polygons under it.

#include <vector>

#include "platform/core/Math.h"

namespace sn {

struct NavFootprint {
  std::vector<Vec2> outline;  ///< convex, counter-clockwise seen from above, (x, z) pairs
  float minY = 0;
  float maxY = 0;

  /// The footprint of the box `center` +- `size` / 2 in the local space of `localToWorld`
  /// (any rotation and scale; the outline is the convex hull of the eight corners).
  static NavFootprint FromBox(const Mat4& localToWorld, Vec3 center, Vec3 size);
  /// This footprint grown by `distance` on every side (edges pushed out, corners mitred) and
  /// `down` below its bottom.
  NavFootprint Expanded(float distance, float down) const;
  /// True if (x, z) lies inside the outline (boundary excluded by `margin`).
  bool Contains(Vec2 p, float margin = 0) const;
  /// True if the convex polygon `poly` and the outline overlap by more than `margin` in every
  /// direction, so that polygons merely touching an edge do not count.
  bool Overlaps(const std::vector<Vec2>& poly, float margin) const;
  bool empty() const { return outline.size() < 3; }
  bool operator==(const NavFootprint&) const = default;
};

}  // namespace sn
