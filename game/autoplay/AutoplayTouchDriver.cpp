/*
 * Turns the base driver's decisions into touches, each sent by a finger whose id, last position
 * and state are kept between frames. The stick and look fingers are dragged over many frames, held
 * buttons keep their own finger in holds_, and taps wait in lifts_ until ReleasePresses lifts
 * them. Before a finger goes down, Reaches checks that the target would really receive it. Finger
 * 1 is the stick, 2 the look drag, holds count up from 4 and taps use 10 to 19.
 */
#include "game/autoplay/AutoplayTouchDriver.h"

#include <algorithm>
#include <cmath>

#include "input/Joystick2.h"
#include "input/SwipeInput.h"
#include "input/UIButton.h"
#include "platform/core/Log.h"
#include "platform/core/TextForm.h"
#include "platform/input/DeviceInput.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace sn {

namespace {
constexpr int kTapFingers = 10;        // finger ids kept for taps, from the first one on
constexpr float kLookReach = 0.3f;     // of the screen's width: farthest a look drag goes
const char* const kMove = "Vertical";  // the joystick's axis
const char* const kLook = "Mouse X";   // the look area's axis
}  // namespace

void AutoplayTouchDriver::Describe(TypeBuilder<AutoplayTouchDriver>& t) {
  t.Field("touches", &AutoplayTouchDriver::touches);
}

void AutoplayTouchDriver::Send(InputEvent::Type type, Finger& finger, Vec2 at) {
  DeviceInput* device = engine().GetService<DeviceInput>();
  // Without a device the finger's record stays as it was, so it never claims a touch that was not
  // sent.
  if (!device) return;
  InputEvent e;
  e.type = type;
  e.finger = finger.id;
  e.position = at;
  device->Push(e);
  finger.at = at;
  finger.down = type != InputEvent::Type::TouchUp;
  ++touches;
}

bool AutoplayTouchDriver::Reaches(GameObject& object, Vec2 at) const {
  UiSystem* ui = engine().GetService<UiSystem>();
  if (!ui || !object.activeInHierarchy()) return false;
  // The hit may be a child of the object (its icon) but nothing drawn over it.
  for (GameObject* hit = ui->Raycast(at); hit; hit = hit->parent()) {
    if (hit == &object) return true;
  }
  return false;
}

bool AutoplayTouchDriver::TapPoint(GameObject& object, Vec2& at) const {
  const UiRect* rect = object.GetComponent<UiRect>();
  if (!rect) return false;
  const ScreenRect r = rect->screenRect();
  at = {r.x + r.width / 2, r.y + r.height / 2};
  return Reaches(object, at);
}

bool AutoplayTouchDriver::ButtonAt(const std::string& name, Vec2& at) const {
  for (UIButton* button : engine().FindObjectsOfType<UIButton>()) {
    // A button that is covered or inactive is passed over, and the search goes on to another of
    // the same name.
    if (button->btnName == name && TapPoint(button->gameObject(), at)) return true;
  }
  return false;
}

void AutoplayTouchDriver::ReleasePresses() {
  for (Finger& finger : lifts_)
    Send(InputEvent::Type::TouchUp, finger, finger.at);
  lifts_.clear();
}

void AutoplayTouchDriver::Press(const std::string& button) {
  Vec2 at;
  if (!ButtonAt(button, at)) {
    Log::Warning("Autoplay: no on-screen button \"" + button + "\" to tap");
    return;
  }
  // The counter starts at 10 and wraps: the ids run 10, 11, up to 19, then 10 again, so taps close
  // together get different fingers.
  Finger finger{kTapFingers + nextTapFinger_++ % kTapFingers};
  Send(InputEvent::Type::TouchDown, finger, at);
  // Stored after Send, so the copy carries the position at which it must be lifted.
  lifts_.push_back(finger);
  Log::Info("Autoplay: tap \"" + button + "\" at " + sn::ToText(at));
}

void AutoplayTouchDriver::Hold(const std::string& button, bool held) {
  auto it = holds_.find(button);
  const bool holding = it != holds_.end() && it->second.down;
  if (held == holding) return;
  // Past the check above, letting go implies the button is held, so the iterator points at a real
  // entry.
  if (!held) {
    Send(InputEvent::Type::TouchUp, it->second, it->second.at);
    return;
  }
  Vec2 at;
  if (!ButtonAt(button, at)) return;
  Finger& finger = holds_[button];
  // The entry already exists here, so the first button gets 3 + 1 = 4. It keeps that id for later
  // holds, as entries are not erased.
  if (finger.id == 0) finger.id = 3 + static_cast<int>(holds_.size());
  Send(InputEvent::Type::TouchDown, finger, at);
  Log::Info("Autoplay: hold \"" + button + "\"");
}

bool AutoplayTouchDriver::TapKey(UiButton& key) {
  Vec2 at;
  if (!TapPoint(key.gameObject(), at)) return false;
  Finger finger{kTapFingers + nextTapFinger_++ % kTapFingers};
  Send(InputEvent::Type::TouchDown, finger, at);
  lifts_.push_back(finger);
  Log::Info("Autoplay: tap the key \"" + key.gameObject().name() + "\"");
  return true;
}

void AutoplayTouchDriver::Steer(float look, float forward, float strafe) {
  StepStick(forward, strafe);
  StepLook(look);
}

void AutoplayTouchDriver::StepStick(float forward, float strafe) {
  Joystick2* stick = nullptr;
  for (Joystick2* j : engine().FindObjectsOfType<Joystick2>()) {
    if (j->verticalAxisName == kMove) stick = j;
  }
  const bool moving = forward != 0 || strafe != 0;
  if (!moving || !stick) {
    if (stick_.down) Send(InputEvent::Type::TouchUp, stick_, stick_.at);
    return;
  }
  if (!stick_.down) {
    // Down on the knob's rest point; the drag starts in the next frame.
    if (!stick->joystick) return;
    const Vec2 rest = stick->joystick->worldPosition();
    // If something covers the knob the finger stays up, and the next frame that wants movement
    // tries again.
    if (!Reaches(stick->gameObject(), rest)) return;
    Send(InputEvent::Type::TouchDown, stick_, rest);
    stickStart_ = rest;
    return;
  }
  // Each axis is its offset over the range times sens, so the offset is the wanted value over
  // sens times the range.
  const auto sign = [](bool invert) { return invert ? -1.0f : 1.0f; };
  const Vec2 offset(strafe * sign(stick->invertX), forward * sign(stick->invertY));
  // A sensitivity near 0 is replaced by 1 to keep the division below from giving a huge offset.
  const float sens = std::abs(stick->sens) > 0.01f ? stick->sens : 1.0f;
  // Measured from the starting point, not the last position, so the offset does not build up. For
  // forward 1, a range of 100 and sens 2, the finger sits 50 pixels from rest.
  const Vec2 to = stickStart_ + offset * (stick->MovementRange / sens);
  if (to != stick_.at) Send(InputEvent::Type::TouchMove, stick_, to);
}

void AutoplayTouchDriver::StepLook(float look) {
  SwipeInput* area = nullptr;
  for (SwipeInput* s : engine().FindObjectsOfType<SwipeInput>()) {
    if (s->horizontalAxisName == kLook) area = s;
  }
  if (!area || area->sens == 0) return;
  // The look area writes -(dx * sens), or +(dx * sens) with invertX.
  const float dx = look / area->sens * (area->invertX ? 1.0f : -1.0f);
  if (dx == 0) return;
  const DeviceInput* device = engine().GetService<DeviceInput>();
  const Vec2 screen = device ? device->screenSize() : Vec2(1280, 720);
  const Vec2 middle = screen * 0.5f;
  if (!look_.down) {
    // This frame only places the finger; the turn starts with the next frame's drag.
    if (Reaches(area->gameObject(), middle)) Send(InputEvent::Type::TouchDown, look_, middle);
    return;
  }
  // Unlike the stick, each drag adds to the last position, because the look area responds to
  // movement and not to distance from a start.
  const Vec2 to = look_.at + Vec2(dx, 0);
  // On a screen 1280 wide the finger may go 384 pixels from the middle. Lifting and placing it
  // again takes two frames without turning.
  if (std::abs(to.x - middle.x) > screen.x * kLookReach) {
    Send(InputEvent::Type::TouchUp, look_, look_.at);  // put down again near the middle
    return;
  }
  Send(InputEvent::Type::TouchMove, look_, to);
}

}  // namespace sn
