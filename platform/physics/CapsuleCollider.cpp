#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace sn {

CollisionShape CapsuleCollider::ScaledShape(Vec3 lossyScale) const {
  const int axis = std::clamp(direction, 0, 2);
  const Vec3 s = glm::abs(lossyScale);
  const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  return CollisionShape::Capsule(std::fabs(radius) * across, std::fabs(height) * s[axis], axis);
}

Vec4 CapsuleCollider::SizeFields() const {
  return Vec4(radius, height, static_cast<float>(direction), 0);
}

}  // namespace sn
