#pragma once
// The component classes of the characters folder, by name, for scene files.

namespace sn {

class TypeRegistry;

/// Registers VarnoScript and AILocationSelectorScript.
void RegisterCharacterTypes(TypeRegistry& types);

}  // namespace sn
