/*
 * Reports presses to a shared counter.
 */
#include "screens/ButtonClickShowAds.h"

#include "platform/core/Log.h"
#include "screens/ButtonPressCounter.h"

namespace sn {

void ButtonClickShowAds::OnPointerDown(const PointerEventData& /*event*/) {
  // Looked up on each press, not stored, so a counter that appears later is still found.
  if (auto* counter = engine().FindObjectOfType<ButtonPressCounter>()) counter->ClickCounterMe();
  Log::Info("Switch to game panel 1", ToText());
}

void ButtonClickShowAds::OnPointerUp(const PointerEventData& /*event*/) {}

}  // namespace sn
