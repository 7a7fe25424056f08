#pragma once
// Frustum: the six planes of a camera's view volume, for visibility tests on boxes. Built from
// a view-projection matrix whose clip space has depth in [-1, 1] (OpenGL convention).

#include <array>

#include "platform/core/Math.h"
#include "platform/render/Bounds.h"

namespace sn {

class Frustum {
 public:
  Frustum() = default;
  explicit Frustum(const Mat4& viewProjection);

  /// True when the box is at least partly inside (a box that straddles a plane counts as in;
  /// a box near a corner may count as in though it is just outside, never the other way).
  bool Intersects(const Bounds& box) const;
  bool Contains(Vec3 point) const;
  /// Planes as (normal, distance) with the normal pointing inward: left, right, bottom, top,
  /// near, far.
  const std::array<Vec4, 6>& planes() const { return planes_; }

 private:
  std::array<Vec4, 6> planes_{};
};

}  // namespace sn
