#pragma once
// MeshCollider: the collider of a modelled object (the doors' barriers and trigger volumes). It
// collides as the box of `size` around `center` in the object's local space, which the scene
// sets to the bounds of the object's mesh; triangle meshes are not simulated.

#include "platform/physics/Collider.h"

namespace sn {

class MeshCollider : public Collider {
  SN_COMPONENT(MeshCollider, Collider)

 public:
  Vec3 size{1};

  static void Describe(TypeBuilder<MeshCollider>& t) { t.Field("size", &MeshCollider::size); }

  CollisionShape ScaledShape(Vec3 lossyScale) const override;
  Vec4 SizeFields() const override;
};

}  // namespace sn
