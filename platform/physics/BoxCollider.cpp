#include "platform/physics/BoxCollider.h"

namespace sn {

CollisionShape BoxCollider::ScaledShape(Vec3 lossyScale) const {
  return CollisionShape::Box(glm::abs(size * lossyScale) * 0.5f);
}

Vec4 BoxCollider::SizeFields() const {
  return Vec4(size, 0);
}

}  // namespace sn
