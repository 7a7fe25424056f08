/*
 * Passes an interaction on to the interface in focus, handing over the ability itself so that the
 * interface can check who is using it. With nothing in focus the call ends without a log line.
 */
#include "interaction/AbilityCollect.h"

#include "interaction/AbilityInterface.h"
#include "platform/core/Log.h"

namespace sn {

void AbilityCollect::Describe(TypeBuilder<AbilityCollect>& t) {
  t.Message("Found", &AbilityCollect::Found).Message("Lost", &AbilityCollect::Lost);
}

void AbilityCollect::StartInteraction() {
  AbilityInterface* focus = currInterface.get();
  if (!focus) return;
  Log::Info("[AbilityCollect] StartInteraction with " + focus->ToText());
  focus->StartInteraction(this);
}

void AbilityCollect::Found() {
  Log::Info("Found " + ToText());
}

void AbilityCollect::Lost() {
  Log::Info("Lost " + ToText());
}

}  // namespace sn
