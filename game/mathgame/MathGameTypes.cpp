/*
 * Enters the folder's four component classes, KeyboardMathGame included, into the type registry; a
 * class left out could not be found there by name.
 */
#include "game/mathgame/MathGameTypes.h"

#include "game/mathgame/KeepInputFocus.h"
#include "game/mathgame/KeyboardMathGame.h"
#include "game/mathgame/MathGameScript.h"
#include "game/mathgame/NumberPadKey.h"
#include "platform/scene/TypeRegistry.h"

namespace sn {

void RegisterMathGameTypes(TypeRegistry& types) {
  types.Register<MathGameScript>();
  types.Register<NumberPadKey>();
  types.Register<KeepInputFocus>();
  types.Register<KeyboardMathGame>();
}

}  // namespace sn
