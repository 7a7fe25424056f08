/*
 * Links a collider to its object's transform and to the PhysicsWorld it is registered with.
 * Enabling registers it; after that, moves and field changes only mark it in the world, and
 * nothing is rebuilt here. World-space values are worked out from the transform on each call.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"

namespace sn {

Collider::~Collider() {
  // The subclass part is already gone here, so its ScaledShape and SizeFields can no longer be
  // called.
  if (world_) world_->Unregister(*this, false);
}

CollisionShape Collider::shape() const {
  return ScaledShape(transform().lossyScale());
}

Vec3 Collider::worldCenter() const {
  const Transform& t = transform();
  return t.position() + t.rotation() * (center_ * t.lossyScale());
}

Quat Collider::worldRotation() const {
  return transform().rotation();
}

void Collider::GetWorldBounds(Vec3& lo, Vec3& hi) const {
  const Vec3 half = shape().LocalHalfSize();
  const glm::mat3 r = glm::mat3_cast(worldRotation());
  Vec3 extent(0);
  // Sums what each local half size adds along a world axis: half sizes (2, 1, 1) turned 45 degrees
  // about z reach about 2.12 along x.
  for (int i = 0; i < 3; ++i) {
    for (int k = 0; k < 3; ++k)
      extent[i] += std::fabs(r[k][i]) * half[k];
  }
  const Vec3 c = worldCenter();
  lo = c - extent;
  hi = c + extent;
}

Rigidbody* Collider::attachedRigidbody() const {
  for (const GameObject* o = &gameObject(); o; o = o->parent()) {
    for (Rigidbody* rb : o->GetComponents<Rigidbody>()) {
      if (rb->isActiveAndEnabled()) return rb;
    }
  }
  return nullptr;
}

int Collider::layer() const {
  return gameObject().layer();
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = engine().GetService<PhysicsWorld>()) world->Register(*this);
}

void Collider::OnDisable() {
  if (world_) world_->Unregister(*this, true);
}

void Collider::OnDestroy() {
  if (world_) world_->Unregister(*this, true);
}

void Collider::FieldsChanged() {
  if (world_) world_->MarkFieldsChanged(*this);
}

void Collider::OnTransformChanged() {
  if (world_) world_->MarkMoved(*this);
}

}  // namespace sn
