/*
 * Converts scrollbar changes into axis writes and a matching tint. Start registers the axis and
 * settles which image to tint; after that nothing runs per frame, since HandleInput does the work
 * when a value arrives.
 */
#include "input/AxisControllerScrollbar.h"

#include <algorithm>
#include <cmath>

#include "input/InputManager.h"
#include "platform/ui/UiImage.h"

namespace sn {

void AxisControllerScrollbar::Describe(TypeBuilder<AxisControllerScrollbar>& t) {
  t.Field("axis", &AxisControllerScrollbar::axis)
      .Field("bg", &AxisControllerScrollbar::bg)
      .Field("zeroColor", &AxisControllerScrollbar::zeroColor)
      .Field("deadZone", &AxisControllerScrollbar::deadZone)
      .Message("HandleInput", &AxisControllerScrollbar::HandleInput);
}

void AxisControllerScrollbar::Start() {
  if (!axis.empty()) InputManager::Instance(engine()).AddAxis(axis);
  if (!bg) bg = GetComponentInChildren<UiImage>(true);
  if (UiImage* image = bg.get()) image->color = zeroColor;
}

float AxisControllerScrollbar::AxisValue(float value) const {
  // A dead zone of 1 or more would divide by zero; below 0 it would widen the range.
  const float dead = std::isfinite(deadZone) ? std::clamp(deadZone, 0.0f, 0.99f) : 0.0f;
  float a = 2 * value - 1;
  // With deadZone 0.2, a value of 0.8 gives a = 0.6 and then (0.6 - 0.2) / 0.8 = 0.5. Subtracting
  // the dead zone makes the output grow from 0 at its edge instead of jumping.
  if (-dead < a && a < dead) {
    a = 0;
  } else if (a > 0) {
    a = (a - dead) / (1 - dead);
  } else if (a < 0) {
    a = (a + dead) / (1 - dead);
  }
  return a;
}

void AxisControllerScrollbar::HandleInput(float value) {
  const float a = AxisValue(value);
  InputManager::Instance(engine()).SetAxis(axis, a);
  UiImage* image = bg.get();
  // The axis is already written at this point, so a missing image costs only the tint.
  if (!image) return;
  // The square root makes small deflections visible: a = 0.25 already mixes in half of the target
  // colour.
  const float w = std::sqrt(std::abs(a));
  const Vec3 target = a >= 0 ? Vec3(1, 0, 0) : Vec3(0, 0, 1);
  image->color = Color{w * target.x + (1 - w) * zeroColor.r, w * target.y + (1 - w) * zeroColor.g,
                       w * target.z + (1 - w) * zeroColor.b, zeroColor.a};
}

}  // namespace sn
