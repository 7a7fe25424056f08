/*
 * Runs a small press-and-release cycle on whatever menu screen is showing. Update counts unscaled
 * time, PressDown pushes the press and remembers its kind and place in held_ and at_, and the next
 * Update calls Release with them. A press therefore lasts from one frame to the next, and no new
 * one starts while held_ is set.
 */
#include "game/autoplay/AutoplayMenuDriver.h"

#include "platform/adsdk/AdNetwork.h"
#include "platform/core/Log.h"
#include "platform/input/DeviceInput.h"
#include "platform/ui/UiRect.h"
#include "screens/StartButton.h"
#include "screens/WarningScreenScript.h"

namespace sn {

namespace {
// Finger 0 and the left mouse button.
InputEvent PointerEvent(InputEvent::Type type, Vec2 at) {
  InputEvent e;
  e.type = type;
  e.position = at;
  return e;
}
}  // namespace

void AutoplayMenuDriver::Describe(TypeBuilder<AutoplayMenuDriver>& t) {
  t.Field("wait", &AutoplayMenuDriver::wait)
      .Field("presses", &AutoplayMenuDriver::presses)
      .Field("touchOnly", &AutoplayMenuDriver::touchOnly);
}

void AutoplayMenuDriver::Update() {
  DeviceInput* device = engine().GetService<DeviceInput>();
  if (!device) return;
  // The release comes before the ad check, so an ad that appears right after a press cannot leave
  // the finger or button down.
  if (held_ != Pointer::None) {
    Release(*device);
    return;
  }
  // Like a player, wait for an ad to close (the ad closer does that) before pressing under it.
  const AdNetwork* ads = engine().GetService<AdNetwork>();
  if (ads && ads->isShowing()) {
    waited_ = 0;
    return;
  }
  waited_ += time().unscaledDeltaTime();
  // When PressDown finds nothing to press, waited_ keeps its value and the search is repeated
  // every frame without another wait.
  if (waited_ < wait) return;
  // A screen that did not change after a press gets pressed again after another wait.
  if (PressDown(*device)) waited_ = 0;
}

bool AutoplayMenuDriver::PressDown(DeviceInput& device) {
  if (engine().FindObjectOfType<WarningScreenScript>()) {
    at_ = device.screenSize() * 0.5f;
    device.Push(PointerEvent(InputEvent::Type::TouchDown, at_));
    held_ = Pointer::Finger;
    Log::Info("Autoplay: tap the warning screen");
  } else if (StartButton* start = engine().FindObjectOfType<StartButton>()) {
    const UiRect* rect = start->GetComponent<UiRect>();
    if (!rect) return false;
    const ScreenRect r = rect->screenRect();
    at_ = {r.x + r.width / 2, r.y + r.height / 2};
    if (touchOnly) {
      device.Push(PointerEvent(InputEvent::Type::TouchDown, at_));
      held_ = Pointer::Finger;
      Log::Info("Autoplay: tap Start");
    } else {
      // The move puts the pointer on the button before the button goes down; a finger needs no
      // such step.
      device.Push(PointerEvent(InputEvent::Type::MouseMove, at_));
      device.Push(PointerEvent(InputEvent::Type::MouseDown, at_));
      held_ = Pointer::Mouse;
      Log::Info("Autoplay: click Start");
    }
  } else {
    return false;
  }
  ++presses;
  return true;
}

void AutoplayMenuDriver::Release(DeviceInput& device) {
  // The up event must match the kind of press that was made, and reuses at_ so both land on the
  // same point even if the layout has moved since.
  if (held_ == Pointer::Finger) {
    device.Push(PointerEvent(InputEvent::Type::TouchUp, at_));
  } else {
    device.Push(PointerEvent(InputEvent::Type::MouseUp, at_));
  }
  held_ = Pointer::None;
}

}  // namespace sn
