#include "platform/render/Frustum.h"

namespace sn {

Frustum::Frustum(const Mat4& m) {
  // Gribb-Hartmann: each plane is the last row of the matrix plus or minus another row.
  const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const Vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const Vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
  planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (Vec4& p : planes_) {
    const float len = glm::length(Vec3(p));
    if (len > 0) p /= len;
  }
}

bool Frustum::Intersects(const Bounds& box) const {
  for (const Vec4& p : planes_) {
    const Vec3 n(p);
    // Distance of the box's farthest-inward point: centre distance plus its projected radius.
    const float r = glm::dot(box.extents, glm::abs(n));
    if (glm::dot(n, box.center) + p.w + r < 0) return false;
  }
  return true;
}

bool Frustum::Contains(Vec3 point) const {
  for (const Vec4& p : planes_) {
    if (glm::dot(Vec3(p), point) + p.w < 0) return false;
  }
  return true;
}

}  // namespace sn
