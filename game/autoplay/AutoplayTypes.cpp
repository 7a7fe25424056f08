/*
 * Makes the four autoplay drivers known to the given TypeRegistry in one call, so that scene files
 * can name them as components.
 */
#include "game/autoplay/AutoplayTypes.h"

#include "game/autoplay/AutoplayDriver.h"
#include "game/autoplay/AutoplayKeyboardDriver.h"
#include "game/autoplay/AutoplayMenuDriver.h"
#include "game/autoplay/AutoplayTouchDriver.h"
#include "platform/scene/TypeRegistry.h"

namespace sn {

void RegisterAutoplayTypes(TypeRegistry& types) {
  types.Register<AutoplayDriver>();
  types.Register<AutoplayKeyboardDriver>();
  types.Register<AutoplayMenuDriver>();
  types.Register<AutoplayTouchDriver>();
}

}  // namespace sn
