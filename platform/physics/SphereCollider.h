#pragma once
// SphereCollider: a sphere of `radius` around `center`; the radius grows with the largest of the
// object's three scale factors.

#include "platform/physics/Collider.h"

namespace sn {

class SphereCollider : public Collider {
  SN_COMPONENT(SphereCollider, Collider)

 public:
  float radius = 0.5f;

  static void Describe(TypeBuilder<SphereCollider>& t) {
    t.Field("radius", &SphereCollider::radius);
  }

  CollisionShape ScaledShape(Vec3 lossyScale) const override;
  Vec4 SizeFields() const override;
};

}  // namespace sn
