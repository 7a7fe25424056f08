#pragma once
// Registers the door components with a scene type registry.

namespace sn {

class TypeRegistry;

void RegisterDoorTypes(TypeRegistry& types);

}  // namespace sn
