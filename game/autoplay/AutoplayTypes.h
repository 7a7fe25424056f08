#pragma once
// The component classes of the autoplay folder, by name, for scene files.

namespace sn {

class TypeRegistry;

/// Registers AutoplayDriver.
void RegisterAutoplayTypes(TypeRegistry& types);

}  // namespace sn
