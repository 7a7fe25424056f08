#pragma once
// Collider: the base of every collider component (BoxCollider, SphereCollider, CapsuleCollider,
// MeshCollider). A collider joins the scene's PhysicsWorld while it is enabled on an active
// object and leaves it when disabled, deactivated or destroyed; with no PhysicsWorld service it
// does nothing. It follows its object's transform: position and rotation, and its size fields
// scaled by the transform's lossyScale. It belongs to the nearest enabled Rigidbody on its
// object or a parent; without one it is static. Triggers report overlaps through the
// OnTriggerEnter/Stay/Exit hooks of the components on both objects (rules in docs/physics.md);
// solid colliders block bodies. Its layer is its object's layer.

#include <cstdint>

#include "platform/physics/CollisionShape.h"
#include "platform/scene/Component.h"

namespace sn {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
  SN_COMPONENT(Collider, Component)

 public:
  static void Describe(TypeBuilder<Collider>& t) {
    t.Field("isTrigger", &Collider::isTrigger_)
        .Field("center", &Collider::center_)
        .Field("friction", &Collider::friction_)
        .Field("bounciness", &Collider::bounciness_);
  }

  // Every field may change at run time: the setters tell the world, which takes the change up
  // at the next frame start (or at the next step after the collider moves).
  /// A trigger volume: reports overlaps, blocks nothing.
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger) { Set(isTrigger_, trigger); }
  /// The shape's centre in the object's local space (scaled with the object).
  Vec3 center() const { return center_; }
  void SetCenter(Vec3 center) { Set(center_, center); }
  /// Sliding friction; Bullet multiplies the two frictions of a contact.
  float friction() const { return friction_; }
  void SetFriction(float friction) { Set(friction_, friction); }
  /// Restitution (bounciness) from 0 to 1.
  float bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness) { Set(bounciness_, bounciness); }

  Collider() = default;
  ~Collider() override;

  /// The shape in the collider's own frame (centred on `center`), sized for `lossyScale`.
  virtual CollisionShape ScaledShape(Vec3 lossyScale) const = 0;
  /// The subclass's own size fields as numbers (box and mesh: size; sphere: radius; capsule:
  /// radius, height, direction), so that a change shows without building the shape.
  virtual Vec4 SizeFields() const = 0;
  /// The shape as the transform sizes it now.
  CollisionShape shape() const;
  /// The world position of the shape's centre and the shape's world rotation.
  Vec3 worldCenter() const;
  Quat worldRotation() const;
  /// The world-space axis-aligned box around the shape.
  void GetWorldBounds(Vec3& lo, Vec3& hi) const;
  /// The first enabled Rigidbody on this object or a parent, or nullptr (a static collider).
  Rigidbody* attachedRigidbody() const;
  /// The object's layer (0-31).
  int layer() const;
  /// Part of a PhysicsWorld right now.
  bool inWorld() const { return world_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTransformChanged() override;

 protected:
  /// Stores a field's new value; a value that differs is noted for the next sync.
  template <class T>
  void Set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    FieldsChanged();
  }

 private:
  friend class PhysicsWorld;
  void FieldsChanged();

  bool isTrigger_ = false;
  Vec3 center_{0};
  float friction_ = 0.6f;
  float bounciness_ = 0;
  PhysicsWorld* world_ = nullptr;
  int shapeId_ = -1;
  uint64_t serial_ = 0;  // fixed at the first registration; orders trigger reports
  // Every field the simulation's copy of the collider is made from.
  struct Fields {
    Vec4 size{0};
    Vec3 center{0};
    float friction = 0;
    float bounciness = 0;
    bool isTrigger = false;
    bool operator==(const Fields&) const = default;
  };
  Fields fields() const { return {SizeFields(), center_, friction_, bounciness_, isTrigger_}; }

  // What the world last synced: the body it belongs to, the transform's change count, the
  // fields and the transform's scale.
  Rigidbody* body_ = nullptr;
  uint64_t syncedChange_ = 0;
  Fields synced_;
  Vec3 syncedScale_{0};
  bool queued_ = false;        // waits in the world's list of moved colliders
  bool fieldsQueued_ = false;  // waits in the world's list of colliders with changed fields
  uint64_t registration_ = 0;  // grows with every registration: the world's collider order
};

}  // namespace sn
