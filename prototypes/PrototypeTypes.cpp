/*
 * Makes the prototype components known to the registry passed in.
 */
#include "prototypes/PrototypeTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "prototypes/AgentTest.h"
#include "prototypes/PlayerController.h"
#include "prototypes/WayPoint.h"
#include "prototypes/ZukBillboard.h"
#include "prototypes/ZukVarno.h"

namespace sn {

// MouseLook, MovementSettings and AdvancedSettings are plain members of PlayerController, not
// components, so they have no entry here.
void RegisterPrototypeTypes(TypeRegistry& types) {
  types.Register<PlayerController>();
  types.Register<WayPoint>();
  types.Register<ZukVarno>();
  types.Register<ZukBillboard>();
  types.Register<AgentTest>();
}

}  // namespace sn
