#pragma once
// CapsuleCollider: a capsule around `center` along a local axis (`direction` 0 = x, 1 = y,
// 2 = z), `height` long from end to end (caps included) and `radius` thick. The height scales
// with the object's scale along the axis, the radius with the larger of the other two.

#include "platform/physics/Collider.h"

namespace sn {

class CapsuleCollider : public Collider {
  SN_COMPONENT(CapsuleCollider, Collider)

 public:
  float radius = 0.5f;
  float height = 2;
  int direction = 1;

  static void Describe(TypeBuilder<CapsuleCollider>& t) {
    t.Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
  }

  CollisionShape ScaledShape(Vec3 lossyScale) const override;
  Vec4 SizeFields() const override;
};

}  // namespace sn
