#pragma once
// SphereCollider: a sphere of `radius` around `center`; the radius grows with the largest of the
// object's three scale factors.

#include "platform/physics/Collider.h"

namespace sn {

class SphereCollider : public Collider {
  SN_COMPONENT(SphereCollider, Collider)

 public:
  static void Describe(TypeBuilder<SphereCollider>& t) {
    t.Field("radius", &SphereCollider::radius_);
  }

  float radius() const { return radius_; }
  void SetRadius(float radius) { Set(radius_, radius); }

  CollisionShape ScaledShape(Vec3 lossyScale) const override;
  Vec4 SizeFields() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace sn
