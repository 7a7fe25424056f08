#pragma once
// CapsuleCollider: a capsule around `center` along a local axis (`direction` 0 = x, 1 = y,
// 2 = z), `height` long from end to end (caps included) and `radius` thick. The height scales
// with the object's scale along the axis, the radius with the larger of the other two.

#include "platform/physics/Collider.h"

namespace sn {

class CapsuleCollider : public Collider {
  SN_COMPONENT(CapsuleCollider, Collider)

 public:
  static void Describe(TypeBuilder<CapsuleCollider>& t) {
    t.Field("radius", &CapsuleCollider::radius_)
        .Field("height", &CapsuleCollider::height_)
        .Field("direction", &CapsuleCollider::direction_);
  }

  float radius() const { return radius_; }
  void SetRadius(float radius) { Set(radius_, radius); }
  float height() const { return height_; }
  void SetHeight(float height) { Set(height_, height); }
  int direction() const { return direction_; }
  void SetDirection(int direction) { Set(direction_, direction); }

  CollisionShape ScaledShape(Vec3 lossyScale) const override;
  Vec4 SizeFields() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = 1;
};

}  // namespace sn
