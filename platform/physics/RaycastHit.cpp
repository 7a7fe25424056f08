/*
 * Follows the hit collider to its transform, object or body, giving nullptr while `collider` is
 * null, as in a default-constructed hit.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/physics/Collider.h"

namespace sn {

Transform* RaycastHit::transform() const {
  return collider ? &collider->transform() : nullptr;
}

GameObject* RaycastHit::gameObject() const {
  return collider ? &collider->gameObject() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
  return collider ? collider->attachedRigidbody() : nullptr;
}

}  // namespace sn
