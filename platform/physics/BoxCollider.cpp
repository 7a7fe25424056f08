/*
 * Applies scale per axis; abs keeps mirrored boxes positive: size 2 at scale -3 gives 3.
 */
#include "platform/physics/BoxCollider.h"

namespace sn {

CollisionShape BoxCollider::ScaledShape(Vec3 lossyScale) const {
  return CollisionShape::Box(glm::abs(size_ * lossyScale) * 0.5f);
}

Vec4 BoxCollider::SizeFields() const {
  return Vec4(size_, 0);
}

}  // namespace sn
