#pragma once
// Registers the physics component classes (colliders and Rigidbody) by name for scene files.

namespace sn {

class TypeRegistry;

void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace sn
