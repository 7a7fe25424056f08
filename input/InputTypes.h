#pragma once
// The component classes of the virtual input folder, for scene files.

namespace sn {
class TypeRegistry;
void RegisterInputTypes(TypeRegistry& types);
}  // namespace sn
