#pragma once
// RaycastHit: what a ray or sphere cast touched. The collider stays valid for the rest of the
// frame (destroyed components are freed at its end); do not keep hits across frames.

#include "platform/core/Math.h"

namespace sn {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point{0};       ///< where the cast touched the collider's surface
  Vec3 normal{0};      ///< the surface normal there, pointing out of the collider
  float distance = 0;  ///< from the cast's origin along its direction

  /// The hit collider's transform, object and rigidbody (nullptr when there is none).
  Transform* transform() const;
  GameObject* gameObject() const;
  Rigidbody* rigidbody() const;
};

}  // namespace sn
