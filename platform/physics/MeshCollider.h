#pragma once
// MeshCollider: the collider of a modelled object (the doors' barriers and trigger volumes). It
// collides as the box of `size` around `center` in the object's local space, which the scene
// sets to the bounds of the object's mesh; triangle meshes are not simulated.

#include "platform/physics/Collider.h"

namespace sn {

class MeshCollider : public Collider {
  SN_COMPONENT(MeshCollider, Collider)

 public:
  static void Describe(TypeBuilder<MeshCollider>& t) { t.Field("size", &MeshCollider::size_); }

  Vec3 size() const { return size_; }
  void SetSize(Vec3 size) { Set(size_, size); }

  CollisionShape ScaledShape(Vec3 lossyScale) const override;
  Vec4 SizeFields() const override;

 private:
  Vec3 size_{1};
};

}  // namespace sn
