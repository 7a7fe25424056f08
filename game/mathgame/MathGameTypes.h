#pragma once
// The component classes of the math game folder, by name, for scene files.

namespace sn {

class TypeRegistry;

/// Registers MathGameScript, NumberPadKey and KeepInputFocus.
void RegisterMathGameTypes(TypeRegistry& types);

}  // namespace sn
