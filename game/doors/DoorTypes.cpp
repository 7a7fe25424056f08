/*
 * Registers both door component classes with the given registry, one call for each type.
 */
#include "game/doors/DoorTypes.h"

#include "game/doors/DoorScript.h"
#include "game/doors/SwingingDoorScript.h"
#include "platform/scene/TypeRegistry.h"

namespace sn {

void RegisterDoorTypes(TypeRegistry& types) {
  types.Register<DoorScript>();
  types.Register<SwingingDoorScript>();
}

}  // namespace sn
