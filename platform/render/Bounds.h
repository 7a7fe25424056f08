#pragma once
// Bounds: an axis-aligned box in world or local space, given by its centre and half sizes.

#include <algorithm>

#include "platform/core/Math.h"

namespace sn {

struct Bounds {
  Vec3 center{0};
  Vec3 extents{0};  ///< half the size on each axis (never negative)

  static Bounds FromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  bool Contains(Vec3 p) const {
    const Vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
  }
  /// How far the point is from the box (0 inside it).
  float Distance(Vec3 p) const {
    return glm::length(glm::max(glm::abs(p - center) - extents, Vec3(0)));
  }
  /// Grows to include a point or another box.
  void Encapsulate(Vec3 p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }
  void Encapsulate(const Bounds& b) {
    *this = FromMinMax(glm::min(min(), b.min()), glm::max(max(), b.max()));
  }
  /// The box around this box after a transform (local to world).
  Bounds Transformed(const Mat4& m) const {
    const Vec3 c = Vec3(m * Vec4(center, 1));
    const glm::mat3 a = glm::mat3(m);
    // Each world half-size is the sum of the absolute rotated-and-scaled local half sizes.
    const Vec3 e =
        glm::abs(a[0]) * extents.x + glm::abs(a[1]) * extents.y + glm::abs(a[2]) * extents.z;
    return {c, e};
  }
};

}  // namespace sn
