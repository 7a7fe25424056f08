/*
 * Turns drags of the knob into axis values. OnEnable creates the axis handles and Start records
 * the rest position; after that a drag or release moves the knob and passes its position to
 * UpdateVirtualAxes, which measures it against the rest position. Nothing is polled per frame.
 */
#include "input/Joystick.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UiRect.h"

namespace sn {

void Joystick::Describe(TypeBuilder<Joystick>& t) {
  t.Field("sens", &Joystick::sens)
      .Field("MovementRange", &Joystick::MovementRange)
      .Field("axesToUse", &Joystick::axesToUse)
      .Field("invertX", &Joystick::invertX)
      .Field("invertY", &Joystick::invertY)
      .Field("holdX", &Joystick::holdX)
      .Field("holdY", &Joystick::holdY)
      .Field("horizontalAxisName", &Joystick::horizontalAxisName)
      .Field("verticalAxisName", &Joystick::verticalAxisName)
      .Field("m_StartPos", &Joystick::m_StartPos)
      .Message("ToogleInvertX", &Joystick::ToogleInvertX)
      .Message("ToogleInvertY", &Joystick::ToogleInvertY);
}

void Joystick::CreateVirtualAxes() {
  // The flags are copied from axesToUse here, so a later change to it has no effect until this
  // runs again.
  m_UseX = UsesHorizontal(axesToUse);
  m_UseY = UsesVertical(axesToUse);
  axes_.Create(engine(), m_UseX, m_UseY, horizontalAxisName, verticalAxisName);
}

// The argument is ignored and each call flips the flag. The axis takes the new sign at the next
// drag or release.
void Joystick::ToogleInvertX(bool) {
  invertX = !invertX;
}
void Joystick::ToogleInvertY(bool) {
  invertY = !invertY;
}

void Joystick::OnEnable() {
  CreateVirtualAxes();
}

Vec3 Joystick::KnobPosition() const {
  if (const UiRect* rect = GetComponent<UiRect>()) {
    const Vec2 p = rect->worldPosition();
    return {p.x, p.y, 0};
  }
  return transform().position();
}

void Joystick::MoveKnob(Vec3 position) {
  if (UiRect* rect = GetComponent<UiRect>()) {
    rect->SetWorldPosition(Vec2(position.x, position.y));
  } else {
    transform().SetPosition(position);
  }
}

float Joystick::Range() const {
  // A MovementRange of 0 would divide by zero in UpdateVirtualAxes, and a negative one would give
  // std::clamp reversed bounds.
  return MovementRange > 0 ? static_cast<float>(MovementRange) : 1.0f;
}

void Joystick::Start() {
  m_StartPos = KnobPosition();
}

void Joystick::UpdateVirtualAxes(Vec3 value) {
  if (m_UseX) {
    const float v = (value.x - m_StartPos.x) / Range() * sens;
    axes_.SetHorizontal(invertX ? -v : v);
  }
  if (m_UseY) {
    const float v = (value.y - m_StartPos.y) / Range() * sens;
    axes_.SetVertical(invertY ? -v : v);
  }
}

void Joystick::OnPointerDown(const PointerEventData&) {}

void Joystick::OnDrag(const PointerEventData& event) {
  const float range = Range();
  Vec3 offset{0};
  // With a range of 100, a finger 150.7 pixels to the right truncates to 150 and clamps to 100, so
  // the axis reads sens. The axes are clamped separately, so a drag into a corner reaches full
  // value on both.
  if (m_UseX) offset.x = std::clamp(std::trunc(event.position.x - m_StartPos.x), -range, range);
  if (m_UseY) offset.y = std::clamp(std::trunc(event.position.y - m_StartPos.y), -range, range);
  MoveKnob(m_StartPos + offset);
  UpdateVirtualAxes(KnobPosition());
}

void Joystick::OnPointerUp(const PointerEventData&) {
  Vec3 position = KnobPosition();
  // A held axis keeps the knob's current coordinate and has the same value written again, while a
  // released one is measured at rest and gets 0.
  if (!holdX) position.x = m_StartPos.x;
  if (!holdY) position.y = m_StartPos.y;
  MoveKnob(position);
  UpdateVirtualAxes(position);
}

}  // namespace sn
