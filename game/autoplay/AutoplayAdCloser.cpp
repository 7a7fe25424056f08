#include "game/autoplay/AutoplayAdCloser.h"

#include "platform/adsdk/TestAdOverlay.h"
#include "platform/input/DeviceInput.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiRect.h"

namespace sn {

void AutoplayAdCloser::Step() {
  DeviceInput* device = engine_.GetService<DeviceInput>();
  GameObject* close = engine_.Find(TestAdOverlay::kCloseName);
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
