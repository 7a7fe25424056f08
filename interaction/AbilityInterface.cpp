/*
 * By default names the plain Ability class; derived interfaces override this with their own.
 */
#include "interaction/AbilityInterface.h"

#include "interaction/Ability.h"

namespace sn {

const TypeInfo& AbilityInterface::AbilityType() const {
  return Ability::StaticType();
}

}  // namespace sn
