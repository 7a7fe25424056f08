#pragma once
// Registers the component classes of the game's own folders (those present in the build).

namespace sn {
class TypeRegistry;
void RegisterGameTypes(TypeRegistry& types);
}  // namespace sn
