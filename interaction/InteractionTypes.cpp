/*
 * Hands the interaction components to the scene type registry one by one. Base classes come before
 * their subclasses: Ability ahead of its two abilities, AbilityInterface ahead of Door and
 * InterfaceCollect. A component class added to this group needs its own line here.
 */
#include "interaction/InteractionTypes.h"

#include "interaction/Ability.h"
#include "interaction/AbilityCollect.h"
#include "interaction/AbilityInterface.h"
#include "interaction/AbilityInterfaceSearcher.h"
#include "interaction/ClickableTest.h"
#include "interaction/Door.h"
#include "interaction/InterfaceCollect.h"
#include "interaction/OpenDoorAbility.h"
#include "interaction/Updater.h"
#include "platform/scene/TypeRegistry.h"

namespace sn {

void RegisterInteractionTypes(TypeRegistry& types) {
  types.Register<Ability>();
  types.Register<AbilityCollect>();
  types.Register<OpenDoorAbility>();
  types.Register<AbilityInterface>();
  types.Register<Door>();
  types.Register<InterfaceCollect>();
  types.Register<AbilityInterfaceSearcher>();
  types.Register<ClickableTest>();
  types.Register<Updater>();
}

}  // namespace sn
