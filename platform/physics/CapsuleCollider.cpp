/*
 * Sizes the capsule for a given scale and packs its fields for comparison.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace sn {

CollisionShape CapsuleCollider::ScaledShape(Vec3 lossyScale) const {
  const int axis = std::clamp(direction_, 0, 2);
  const Vec3 s = glm::abs(lossyScale);
  // With axis 1, a scale of (2, 3, -4) multiplies the radius by 4 and the height by 3.
  const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  return CollisionShape::Capsule(std::fabs(radius_) * across, std::fabs(height_) * s[axis], axis);
}

Vec4 CapsuleCollider::SizeFields() const {
  return Vec4(radius_, height_, static_cast<float>(direction_), 0);
}

}  // namespace sn
