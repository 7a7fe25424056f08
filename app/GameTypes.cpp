/*
 * Hands one type registry to the registration function of each game folder that the build
 * includes. Each SN_HAS_ macro guards both a folder's include and its call, so a new folder needs
 * the same macro in both places, or the call would not compile without its declaration.
 */
#include "app/GameTypes.h"

#include "platform/scene/TypeRegistry.h"

// Each game folder adds its include and its one call below.
#if SN_HAS_UTIL
#include "util/UtilTypes.h"
#endif
#if SN_HAS_GAME_CONTROL
#include "game/control/GameControlTypes.h"
#endif
#if SN_HAS_PLAYER
#include "game/player/PlayerTypes.h"
#endif
#if SN_HAS_CHARACTERS
#include "game/characters/CharacterTypes.h"
#endif
#if SN_HAS_MATHGAME
#include "game/mathgame/MathGameTypes.h"
#endif
#if SN_HAS_DOORS
#include "game/doors/DoorTypes.h"
#endif
#if SN_HAS_SCREENS
#include "screens/ScreenTypes.h"
#endif
#if SN_HAS_AUTOPLAY
#include "game/autoplay/AutoplayTypes.h"
#endif
#if SN_HAS_ADS
#include "ads/AdsTypes.h"
#endif
#if SN_HAS_INTERACTION
#include "interaction/InteractionTypes.h"
#endif
#if SN_HAS_PROTOTYPES
#include "prototypes/PrototypeTypes.h"
#endif

namespace sn {

// A macro that is not defined counts as 0 in #if, so its folder is left out. With none set the
// body is empty, and maybe_unused prevents a warning about the parameter.
void RegisterGameTypes([[maybe_unused]] TypeRegistry& types) {
#if SN_HAS_UTIL
  RegisterUtilTypes(types);
#endif
#if SN_HAS_GAME_CONTROL
  RegisterGameControlTypes(types);
#endif
#if SN_HAS_PLAYER
  RegisterPlayerTypes(types);
#endif
#if SN_HAS_CHARACTERS
  RegisterCharacterTypes(types);
#endif
#if SN_HAS_MATHGAME
  RegisterMathGameTypes(types);
#endif
#if SN_HAS_DOORS
  RegisterDoorTypes(types);
#endif
#if SN_HAS_SCREENS
  RegisterScreenTypes(types);
#endif
#if SN_HAS_AUTOPLAY
  RegisterAutoplayTypes(types);
#endif
#if SN_HAS_ADS
  RegisterAdsTypes(types);
#endif
#if SN_HAS_INTERACTION
  RegisterInteractionTypes(types);
#endif
#if SN_HAS_PROTOTYPES
  RegisterPrototypeTypes(types);
#endif
}

}  // namespace sn
