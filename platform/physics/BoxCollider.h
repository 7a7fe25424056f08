#pragma once
// BoxCollider: a box of `size` around `center`, turned and scaled with its object.

#include "platform/physics/Collider.h"

namespace sn {

class BoxCollider : public Collider {
  SN_COMPONENT(BoxCollider, Collider)

 public:
  Vec3 size{1};

  static void Describe(TypeBuilder<BoxCollider>& t) { t.Field("size", &BoxCollider::size); }

  CollisionShape ScaledShape(Vec3 lossyScale) const override;
  Vec4 SizeFields() const override;
};

}  // namespace sn
