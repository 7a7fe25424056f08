/*
 * Switches one object on and another off in a single message.
 */
#include "screens/ObjectSwitcher.h"

#include "platform/core/Log.h"

namespace sn {

void ObjectSwitcher::Describe(TypeBuilder<ObjectSwitcher>& t) {
  t.Field("objectToEnable", &ObjectSwitcher::objectToEnable)
      .Field("objectToDisable", &ObjectSwitcher::objectToDisable)
      .Message("SwitchObjects", &ObjectSwitcher::SwitchObjects);
}

void ObjectSwitcher::SwitchObjects() {
  // Both are checked before either is touched, so a half-done switch cannot happen.
  if (!objectToEnable || !objectToDisable) {
    Log::Error("Please assign objects to enable and disable.", ToText());
    return;
  }
  objectToEnable->SetActive(true);
  // If both fields name the same object, it ends inactive.
  objectToDisable->SetActive(false);
}

}  // namespace sn
