/*
 * Exposes Found and Lost as scene messages that only log; the opening itself happens in the door's
 * StartInteraction.
 */
#include "interaction/OpenDoorAbility.h"

#include "platform/core/Log.h"

namespace sn {

void OpenDoorAbility::Describe(TypeBuilder<OpenDoorAbility>& t) {
  t.Message("Found", &OpenDoorAbility::Found).Message("Lost", &OpenDoorAbility::Lost);
}

void OpenDoorAbility::Found() {
  Log::Info("Found " + ToText());
}

void OpenDoorAbility::Lost() {
  Log::Info("Lost " + ToText());
}

}  // namespace sn
