/*
 * Turns one finger's press, drag and release into values on up to two virtual axes, and merges in
 * the engine's own axes of the same names. OnEnable makes the axis handles; Start then works out
 * the knob size, lays out base and knob and records their rest position. The pointer handlers move
 * the parts and write the axes at once, while Update supplies the engine axis or the idle zero.
 * Both routes go through SetX and SetY, whose lastX_ and lastY_ let Update skip a value already
 * written.
 */
#include "input/Joystick2.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/input/DeviceInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace sn {

void Joystick2::Describe(TypeBuilder<Joystick2>& t) {
  t.Field("sens", &Joystick2::sens)
      .Field("MovementRange", &Joystick2::MovementRange)
      .Field("axesToUse", &Joystick2::axesToUse)
      .Field("invertX", &Joystick2::invertX)
      .Field("invertY", &Joystick2::invertY)
      .Field("horizontalAxisName", &Joystick2::horizontalAxisName)
      .Field("verticalAxisName", &Joystick2::verticalAxisName)
      .Field("startPos", &Joystick2::startPos)
      .Field("border", &Joystick2::border)
      .Field("joystick", &Joystick2::joystick)
      .Field("sizeType", &Joystick2::sizeType)
      .Field("size", &Joystick2::size)
      .Field("joystickPos", &Joystick2::joystickPos)
      .Field("borderPos", &Joystick2::borderPos)
      .Field("hide", &Joystick2::hide)
      .Field("returnPos", &Joystick2::returnPos)
      .Field("scale", &Joystick2::scale)
      .Field("pointerDown", &Joystick2::pointerDown)
      .Message("ToogleInvertX", &Joystick2::ToogleInvertX)
      .Message("ToogleInvertY", &Joystick2::ToogleInvertY);
}

// The handles keep the axes and names read here, so changing axesToUse at run time takes another
// call to have an effect.
void Joystick2::CreateVirtualAxes() {
  m_UseX = UsesHorizontal(axesToUse);
  m_UseY = UsesVertical(axesToUse);
  axes_.Create(engine(), m_UseX, m_UseY, horizontalAxisName, verticalAxisName);
}

void Joystick2::ToogleInvertX(bool) {
  invertX = !invertX;
}
void Joystick2::ToogleInvertY(bool) {
  invertY = !invertY;
}

bool Joystick2::AxisExists(const std::string& axisName) const {
  const DeviceInput* device = engine().GetService<DeviceInput>();
  return device && device->HasAxis(axisName);
}

void Joystick2::OnEnable() {
  CreateVirtualAxes();
}

void Joystick2::Start() {
  horizontalAxisExists = AxisExists(horizontalAxisName);
  verticalAxisExists = AxisExists(verticalAxisName);
  rt = GetComponent<UiRect>();
  UiRect* base = border.get();
  UiRect* knob = joystick.get();
  // With `current` but no knob, neither branch runs and the configured size stays, as with `set`.
  if (sizeType == Size::current && knob) {
    const Vec2 s = knob->size();
    size = std::min(s.x, s.y);
  } else if (sizeType == Size::autoSize) {
    const DeviceInput* device = engine().GetService<DeviceInput>();
    const Vec2 screen = device ? device->screenSize() : Vec2(1280, 720);
    // A screen of 1280 by 720 gives an area of 921600, a root of 960 and so a size of 96. A
    // negative area counts as 0, which keeps the root defined.
    const long long area = static_cast<long long>(screen.x) * static_cast<long long>(screen.y);
    size = std::sqrt(static_cast<float>(std::max(area, 0LL))) / 10;
  }
  // A usable knob whatever the scene file says.
  size = std::isfinite(size) ? std::clamp(size, 1.0f, 4096.0f) : 100.0f;
  if (base) {
    base->anchorMin = base->anchorMax = Vec2(0);
    base->sizeDelta = Vec2(2 * size);
  }
  if (knob) {
    // New anchors change what anchoredPosition is measured from, so the knob's place is saved
    // first and restored after; its rest position is then read against the new anchors.
    const Vec2 local = knob->localPosition();
    knob->anchorMin = knob->anchorMax = Vec2(0);
    knob->sizeDelta = Vec2(size);
    knob->SetLocalPosition(local);
    joystickPos = knob->anchoredPosition;
  }
  borderPos = joystickPos;
  if (base) base->anchoredPosition = joystickPos;
  if (hide) ShowParts(false);
  RefreshScale();
}

void Joystick2::RefreshScale() {
  if (const UiRect* own = rt.get()) {
    if (Canvas* canvas = own->canvas()) scale = canvas->rootCanvas().scaleFactor();
  }
  // Written as a negation so that NaN is replaced too, along with zero and negative factors. A
  // size of 96 at scale 1.5 gives a range of 144 pixels.
  if (!(scale > 0)) scale = 1;
  MovementRange = size * scale;
}

void Joystick2::ShowParts(bool shown) {
  if (UiRect* base = border.get()) base->gameObject().SetActive(shown);
  if (UiRect* knob = joystick.get()) knob->gameObject().SetActive(shown);
}

// An empty result means "leave the axis alone", which differs from 0, a value to be written.
std::optional<float> Joystick2::FrameValue(const std::string& name, bool exists,
                                           bool invert) const {
  DeviceInput* device = engine().GetService<DeviceInput>();
  const float engineValue = exists && device ? device->GetAxis(name) : 0;
  if (engineValue != 0) return invert ? -engineValue * sens : engineValue * sens;
  if (!pointerDown) return 0.0f;
  return std::nullopt;  // a finger held still keeps the value its last drag wrote
}

void Joystick2::Update() {
  // Only a change is written, so an idle joystick leaves the axes to other writers.
  if (m_UseX) {
    const auto v = FrameValue(horizontalAxisName, horizontalAxisExists, invertX);
    if (v && *v != lastX_) SetX(*v);
  }
  if (m_UseY) {
    const auto v = FrameValue(verticalAxisName, verticalAxisExists, invertY);
    if (v && *v != lastY_) SetY(*v);
  }
}

void Joystick2::SetX(float value) {
  axes_.SetHorizontal(value);
  lastX_ = value;
}

void Joystick2::SetY(float value) {
  axes_.SetVertical(value);
  lastY_ = value;
}

void Joystick2::OnPointerDown(const PointerEventData& event) {
  RefreshScale();
  pointerId_ = event.pointerId;
  startPos = event.position;
  ShowParts(true);
  if (UiRect* base = border.get()) base->SetWorldPosition(event.position);
  if (UiRect* knob = joystick.get()) knob->SetWorldPosition(event.position);
  pointerDown = true;
}

void Joystick2::OnDrag(const PointerEventData& event) {
  if (!pointerDown || event.pointerId != pointerId_) return;
  const float r = MovementRange > 0 ? MovementRange : 1;
  const Vec2 p = event.position;
  // With r at 100 and sens at 1, a drag of (150, 150) gives 1 on both axes, while the knob, held
  // to the circle, stops near (70.7, 70.7). An axis not in use stays 0, though the knob still
  // moves along it.
  const float dx = m_UseX ? std::clamp(p.x - startPos.x, -r, r) : 0;
  const float dy = m_UseY ? std::clamp(p.y - startPos.y, -r, r) : 0;
  Vec2 offset = p - startPos;
  const float length = glm::length(offset);
  if (length > r) offset = length > 0.00001f ? offset / length * r : Vec2(0);
  if (UiRect* knob = joystick.get()) knob->SetWorldPosition(startPos + offset);
  if (m_UseX) {
    const float v = dx / r * sens;
    SetX(invertX ? -v : v);
  }
  if (m_UseY) {
    const float v = dy / r * sens;
    SetY(invertY ? -v : v);
  }
}

void Joystick2::OnPointerUp(const PointerEventData& event) {
  if (!pointerDown || event.pointerId != pointerId_) return;
  if (hide) ShowParts(false);
  UiRect* base = border.get();
  UiRect* knob = joystick.get();
  // Without returnPos the base stays where the finger went down, so the knob is centred on it
  // again; with returnPos both positions are replaced just below.
  if (knob && base) knob->anchoredPosition = base->anchoredPosition;
  if (returnPos) {
    if (base) base->anchoredPosition = borderPos;
    if (knob) knob->anchoredPosition = joystickPos;
  }
  // Zero goes out at once and is recorded as the last value, so the next Update has nothing to
  // write while the engine axis reads 0.
  if (m_UseX) SetX(0);
  if (m_UseY) SetY(0);
  pointerDown = false;
}

}  // namespace sn
