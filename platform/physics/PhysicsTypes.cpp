/*
 * Lists the component classes of this module for the type registry.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/TypeRegistry.h"

namespace sn {

// A component class added to this module needs its own line here to be registered along with the
// others.
void RegisterPhysicsTypes(TypeRegistry& registry) {
  registry.Register<BoxCollider>();
  registry.Register<SphereCollider>();
  registry.Register<CapsuleCollider>();
  registry.Register<MeshCollider>();
  registry.Register<Rigidbody>();
}

}  // namespace sn
