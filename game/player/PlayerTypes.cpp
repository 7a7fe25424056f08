/*
 * Registers the player's component classes with the caller's type registry; a further player
 * component needs its own call here before scene files can use it.
 */
#include "game/player/PlayerTypes.h"

#include "game/player/CameraScript.h"
#include "game/player/DesktopControls.h"
#include "game/player/KeyboardPlayer.h"
#include "game/player/PlayerScript.h"
#include "platform/scene/TypeRegistry.h"

namespace sn {

void RegisterPlayerTypes(TypeRegistry& types) {
  types.Register<PlayerScript>();
  types.Register<CameraScript>();
  types.Register<DesktopControls>();
  types.Register<KeyboardPlayer>();
}

}  // namespace sn
