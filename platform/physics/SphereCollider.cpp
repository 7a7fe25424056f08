/*
 * Computes the sphere's size for the collision system, using magnitudes so that mirrored scales
 * still give a positive radius.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace sn {

CollisionShape SphereCollider::ScaledShape(Vec3 lossyScale) const {
  const Vec3 s = glm::abs(lossyScale);
  // Radius 0.5 under scale (1, -3, 2) gives 0.5 * 3 = 1.5.
  return CollisionShape::Sphere(std::fabs(radius_) * std::max(s.x, std::max(s.y, s.z)));
}

Vec4 SphereCollider::SizeFields() const {
  return Vec4(radius_, 0, 0, 0);
}

}  // namespace sn
