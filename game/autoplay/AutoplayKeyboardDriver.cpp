/*
 * Turns the base driver's decisions into keyboard, text and mouse events pushed to DeviceInput.
 * Walking, holds and presses all go through HoldKey, whose held_ set keeps a key that stays down
 * from sending a new event each frame. A pressed key also enters tapped_, and ReleasePresses must
 * run at the start of the next frame to let it go.
 */
#include "game/autoplay/AutoplayKeyboardDriver.h"

#include "game/mathgame/KeyboardMathGame.h"
#include "game/mathgame/NumberPadKey.h"
#include "input/UIButton.h"
#include "platform/core/Log.h"
#include "platform/input/DeviceInput.h"
#include "platform/ui/UiButton.h"

namespace sn {

namespace {
constexpr float kPixelsPerMouseUnit = 10;  // the engine's "Mouse X" is pixels times 0.1
}  // namespace

void AutoplayKeyboardDriver::Describe(TypeBuilder<AutoplayKeyboardDriver>& t) {
  t.Field("events", &AutoplayKeyboardDriver::events);
}

void AutoplayKeyboardDriver::Send(const InputEvent& e) {
  DeviceInput* device = engine().GetService<DeviceInput>();
  if (!device) return;
  device->Push(e);
  ++events;
}

void AutoplayKeyboardDriver::HoldKey(KeyCode key, bool held) {
  // Asking for the state the key is already in does nothing, so callers can repeat a request every
  // frame. None is what KeyFor gives for a button without a key.
  if (key == KeyCode::None || held == held_.contains(key)) return;
  InputEvent e;
  e.type = held ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
  e.key = key;
  Send(e);
  if (held) {
    held_.insert(key);
  } else {
    held_.erase(key);
  }
}

KeyCode AutoplayKeyboardDriver::KeyFor(const std::string& button) const {
  for (const UIButton* b : engine().FindObjectsOfType<UIButton>()) {
    if (b->btnName == button && b->key != KeyCode::None) return b->key;
  }
  return KeyCode::None;
}

void AutoplayKeyboardDriver::ReleasePresses() {
  for (KeyCode key : tapped_)
    HoldKey(key, false);
  tapped_.clear();
}

void AutoplayKeyboardDriver::Press(const std::string& button) {
  const KeyCode key = KeyFor(button);
  if (key == KeyCode::None) {
    // insert reports true only for a name not yet in the set, so each missing button is warned
    // about once.
    if (unkeyed_.insert(button).second) {
      Log::Warning("Autoplay: no key presses \"" + button + "\" in this scene");
    }
    return;
  }
  HoldKey(key, true);
  tapped_.insert(key);
}

void AutoplayKeyboardDriver::Hold(const std::string& button, bool held) {
  HoldKey(KeyFor(button), held);
}

void AutoplayKeyboardDriver::Steer(float look, float forward, float strafe) {
  // Keys have no half strength: any value above 0 holds W fully, and exactly 0 lets both keys of
  // the axis go.
  HoldKey(KeyCode::W, forward > 0);
  HoldKey(KeyCode::S, forward < 0);
  HoldKey(KeyCode::D, strafe > 0);
  HoldKey(KeyCode::A, strafe < 0);
  if (look == 0) return;
  const DeviceInput* device = engine().GetService<DeviceInput>();
  InputEvent e;
  e.type = InputEvent::Type::MouseMove;
  e.position = device ? device->mousePosition() : Vec2(0);
  // A look of 3 becomes a movement of 30 pixels, which the engine scales back to 3.
  e.delta = {look * kPixelsPerMouseUnit, 0};
  e.hasDelta = true;
  Send(e);
}

bool AutoplayKeyboardDriver::TapKey(UiButton& key) {
  const NumberPadKey* pad = key.GetComponent<NumberPadKey>();
  if (!pad) return false;
  if (pad->key == "OK") {
    HoldKey(KeyCode::Return, true);
    tapped_.insert(KeyCode::Return);
    return true;
  }
  // Characters go in as text events, which leave no key down, so nothing is added to tapped_ here.
  InputEvent e;
  e.type = InputEvent::Type::Text;
  e.text = pad->key;
  Send(e);
  return true;
}

bool AutoplayKeyboardDriver::MathScreenOpen() const {
  const auto* math = engine().FindObjectOfType<KeyboardMathGame>();
  return math && math->problem >= 1 && math->problem <= 3;
}

}  // namespace sn
