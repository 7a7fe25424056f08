/*
 * Builds the collision box from the scaled size, made positive so mirrored scales work.
 */
#include "platform/physics/MeshCollider.h"

namespace sn {

CollisionShape MeshCollider::ScaledShape(Vec3 lossyScale) const {
  return CollisionShape::Box(glm::abs(size_ * lossyScale) * 0.5f);
}

Vec4 MeshCollider::SizeFields() const {
  return Vec4(size_, 0);
}

}  // namespace sn
