/*
 * Logs each attempt, then switches its object off only for an AbilityCollect; a missing ability
 * fails the cast and changes nothing.
 */
#include "interaction/InterfaceCollect.h"

#include "interaction/AbilityCollect.h"
#include "platform/core/Log.h"

namespace sn {

const TypeInfo& InterfaceCollect::AbilityType() const {
  return AbilityCollect::StaticType();
}

void InterfaceCollect::StartInteraction(Ability* ability) {
  Log::Info("[InterfaceCollect] StartInteraction with " +
            (ability ? ability->ToText() : std::string()));
  if (dynamic_cast<AbilityCollect*>(ability)) gameObject().SetActive(false);
}

}  // namespace sn
