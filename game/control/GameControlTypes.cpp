#include "game/control/GameControlTypes.h"

#include "game/control/DataBase.h"
#include "game/control/EntranceScript.h"
#include "game/control/ExitTriggerScript.h"
#include "game/control/GameControllerScript.h"
#include "game/control/NearExitTriggerScript.h"
#include "game/control/NotebookScript.h"
#include "platform/scene/TypeRegistry.h"

namespace sn {

void RegisterGameControlTypes(TypeRegistry& types) {
  types.Register<GameControllerScript>();
  types.Register<DataBase>();
  types.Register<NotebookScript>();
  types.Register<EntranceScript>();
  types.Register<NearExitTriggerScript>();
  types.Register<ExitTriggerScript>();
}

}  // namespace sn
