/*
 * Hands the folder's component classes to the type registry in one call, so the code that sets up
 * the registry needs only the light header and not each component's own.
 */
#include "game/control/GameControlTypes.h"

#include "game/control/DataBase.h"
#include "game/control/EntranceScript.h"
#include "game/control/ExitTriggerScript.h"
#include "game/control/GameControllerScript.h"
#include "game/control/ItemSlotButton.h"
#include "game/control/KeyboardInventoryController.h"
#include "game/control/KeyboardPickup.h"
#include "game/control/NearExitTriggerScript.h"
#include "game/control/NotebookScript.h"
#include "game/control/PickupAnimation.h"
#include "game/control/PickupAnimationScript.h"
#include "game/control/PickupScript.h"
#include "game/control/TapePlayerScript.h"
#include "platform/scene/TypeRegistry.h"

namespace sn {

// A component class added to this folder needs its own line here, and its header above, before
// scene files can use it. Each class is listed once.
void RegisterGameControlTypes(TypeRegistry& types) {
  types.Register<GameControllerScript>();
  types.Register<DataBase>();
  types.Register<NotebookScript>();
  types.Register<EntranceScript>();
  types.Register<NearExitTriggerScript>();
  types.Register<ExitTriggerScript>();
  types.Register<PickupScript>();
  types.Register<PickupAnimation>();
  types.Register<PickupAnimationScript>();
  types.Register<TapePlayerScript>();
  types.Register<ItemSlotButton>();
  types.Register<KeyboardInventoryController>();
  types.Register<KeyboardPickup>();
}

}  // namespace sn
