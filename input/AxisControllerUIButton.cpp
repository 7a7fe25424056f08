/*
 * Lets one component ramp an axis from the pressed state of others. Pointer events keep pressed
 * current on each button, and Update on the writing component reads it through positive and
 * negative, moves val and sends it to the InputManager.
 */
#include "input/AxisControllerUIButton.h"

#include <algorithm>

#include "input/InputManager.h"

namespace sn {

void AxisControllerUIButton::Describe(TypeBuilder<AxisControllerUIButton>& t) {
  t.Field("axisName", &AxisControllerUIButton::axisName)
      .Field("range", &AxisControllerUIButton::range)
      .Field("sens", &AxisControllerUIButton::sens)
      .Field("grav", &AxisControllerUIButton::grav)
      .Field("val", &AxisControllerUIButton::val)
      .Field("pressed", &AxisControllerUIButton::pressed)
      .Field("positive", &AxisControllerUIButton::positive)
      .Field("negative", &AxisControllerUIButton::negative);
}

void AxisControllerUIButton::Start() {
  if (axisName.empty()) {
    engine().Destroy(*this);
    return;
  }
  InputManager::Instance(engine()).AddAxis(axisName);
}

void AxisControllerUIButton::Update() {
  // Without this return an input-only button would decay its own val and write it over an axis
  // whose name it shares.
  if (sens < 0 || destroyRequested()) return;
  const AxisControllerUIButton* driving = nullptr;
  if (positive && positive->pressed) {
    driving = positive.get();
  } else if (negative && negative->pressed) {
    driving = negative.get();
  }
  if (driving) {
    // The driving button's sens carries the sign: at -2 and a frame of 0.1 s, val falls by 0.2.
    val += driving->sens * time().deltaTime();
  } else {
    val *= 1 / (grav * grav + 1);
  }
  if (val < range.x) val = range.x;
  if (val > range.y) val = range.y;
  InputManager::Instance(engine()).SetAxis(axisName, val);
}

void AxisControllerUIButton::OnPointerDown(const PointerEventData& event) {
  pointers_.insert(event.pointerId);
  pressed = true;
}

void AxisControllerUIButton::OnPointerUp(const PointerEventData& event) {
  // Pointers are tracked by id, so when two fingers hold the button and one lifts, pressed stays
  // true until the other is up.
  pointers_.erase(event.pointerId);
  pressed = !pointers_.empty();
}

}  // namespace sn
