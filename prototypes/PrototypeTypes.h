#pragma once
// Registers the prototype components (the physics-body controller, the waypoint chaser and its
// companions) with a scene type registry.

namespace sn {

class TypeRegistry;

void RegisterPrototypeTypes(TypeRegistry& types);

}  // namespace sn
