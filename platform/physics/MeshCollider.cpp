#include "platform/physics/MeshCollider.h"

namespace sn {

CollisionShape MeshCollider::ScaledShape(Vec3 lossyScale) const {
  return CollisionShape::Box(glm::abs(size * lossyScale) * 0.5f);
}

}  // namespace sn
