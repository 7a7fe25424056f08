#pragma once
// BoxCollider: a box of `size` around `center`, turned and scaled with its object.

#include "platform/physics/Collider.h"

namespace sn {

class BoxCollider : public Collider {
  SN_COMPONENT(BoxCollider, Collider)

 public:
  static void Describe(TypeBuilder<BoxCollider>& t) { t.Field("size", &BoxCollider::size_); }

  Vec3 size() const { return size_; }
  void SetSize(Vec3 size) { Set(size_, size); }

  CollisionShape ScaledShape(Vec3 lossyScale) const override;
  Vec4 SizeFields() const override;

 private:
  Vec3 size_{1};
};

}  // namespace sn
