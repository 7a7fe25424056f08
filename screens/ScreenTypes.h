#pragma once
// The component classes of the screens folder, by name, for scene files.

namespace sn {

class TypeRegistry;

/// Registers the screen components: the menu buttons, the warning, game-over and win screens.
void RegisterScreenTypes(TypeRegistry& types);

}  // namespace sn
