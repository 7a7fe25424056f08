#include "game/autoplay/AutoplayAdCloser.h"

#include "platform/adsdk/AdNetwork.h"
#include "platform/adsdk/TestAdOverlay.h"
#include "platform/input/DeviceInput.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiRect.h"

namespace sn {

void AutoplayAdCloser::Step() {
  DeviceInput* device = engine_.GetService<DeviceInput>();
  // The close control of an ad that just ended lingers until the frame's end: never press it
  // again, a second touch would fall on the screen under it.
  const AdNetwork* ads = engine_.GetService<AdNetwork>();
  GameObject* close = ads && ads->isShowing() ? engine_.Find(TestAdOverlay::kCloseName) : nullptr;
  const UiRect* rect = close ? close->GetComponent<UiRect>() : nullptr;
  if (!device || (!rect && !pressed_)) return;
  InputEvent touch;
  touch.finger = kFinger;
  touch.position = rect ? rect->screenRect().center() : Vec2(0);
  touch.type = pressed_ ? InputEvent::Type::TouchUp : InputEvent::Type::TouchDown;
  device->Push(touch);
  pressed_ = !pressed_;
}

}  // namespace sn
