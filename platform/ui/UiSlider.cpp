/*
 * Maps a value between two limits to the anchors of a fill and a handle, and pointer positions
 * back to a value. Dragging works in normalized track fractions, which SetNormalizedValue turns
 * into a value for Set to clamp, store, show and announce. Either part may be absent. Fields
 * edited directly show up at the next RefreshVisuals, without a notification.
 */
#include "platform/ui/UiSlider.h"

#include <cmath>

#include "platform/ui/UiMessages.h"

namespace sn {

void UiSlider::Describe(TypeBuilder<UiSlider>& t) {
  t.Field("fillRect", &UiSlider::fillRect)
      .Field("handleRect", &UiSlider::handleRect)
      .Field("direction", &UiSlider::direction)
      .Field("minValue", &UiSlider::minValue)
      .Field("maxValue", &UiSlider::maxValue)
      .Field("wholeNumbers", &UiSlider::wholeNumbers)
      .Field("value", &UiSlider::value_)
      .Field("valueChangedTargets", &UiSlider::valueChangedTargets)
      .Field("valueChangedMessages", &UiSlider::valueChangedMessages);
}

void UiSlider::Awake() {
  UiSelectable::Awake();
  CheckUiMessages(valueChangedTargets, valueChangedMessages, "valueChanged", *this);
}

void UiSlider::OnEnable() {
  RefreshVisuals();
}

float UiSlider::ClampValue(float v) const {
  // Sorting the limits lets minValue exceed maxValue, which a clamp with fixed ends would not
  // handle.
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  if (!std::isfinite(v)) v = lo;
  v = math::Clamp(v, lo, hi);
  if (wholeNumbers) v = std::nearbyint(v);
  return v;
}

void UiSlider::Set(float v, bool notify) {
  // Both sides of the comparison are clamped, so dragging past an end or within the same whole
  // number notifies nobody.
  const float old = value();
  value_ = ClampValue(v);
  RefreshVisuals();
  if (notify && value_ != old) {
    onValueChanged.Invoke(value_);
    SendUiMessages(valueChangedTargets, valueChangedMessages, value_, *this);
  }
}

void UiSlider::SetValue(float v) {
  Set(v, true);
}
void UiSlider::SetValueWithoutNotify(float v) {
  Set(v, false);
}

float UiSlider::normalizedValue() const {
  // Equal limits would divide by zero below. Inverted limits work: from 10 to 0, a value of 2.5
  // gives -7.5 / -10 = 0.75.
  if (minValue == maxValue) return 0;
  return math::Clamp01((value() - minValue) / (maxValue - minValue));
}

void UiSlider::SetNormalizedValue(float t) {
  SetValue(minValue + (maxValue - minValue) * math::Clamp01(t));
}

int UiSlider::axis() const {
  return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool UiSlider::reversed() const {
  return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

// Anchors are fractions of the parent rectangle, so the pointer is measured against the handle's
// parent first, then the fill's, to match what is drawn.
UiRect* UiSlider::trackRect() const {
  if (const UiRect* h = handleRect.get()) {
    if (UiRect* p = h->parentRect()) return p;
  }
  if (const UiRect* f = fillRect.get()) {
    if (UiRect* p = f->parentRect()) return p;
  }
  return rectTransform();
}

void UiSlider::RefreshVisuals() {
  const float t = normalizedValue();
  const int a = axis();
  if (UiRect* fill = fillRect.get()) {
    // At t = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed, and the handle sits at the
    // moving edge. Anchors across the slider's axis are left alone.
    fill->anchorMin[a] = reversed() ? 1 - t : 0;
    fill->anchorMax[a] = reversed() ? 1 : t;
  }
  if (UiRect* handle = handleRect.get()) {
    handle->anchorMin[a] = handle->anchorMax[a] = reversed() ? 1 - t : t;
  }
}

void UiSlider::FollowPointer(Vec2 screen) {
  const UiRect* track = trackRect();
  if (!track) return;
  const ScreenRect r = track->screenRect();
  const int a = axis();
  if (Vec2(r.width, r.height)[a] <= 0) return;
  // On a 200 px wide track, a pointer 50 px from the left with no grab offset gives 0.25, which a
  // right-to-left slider turns into 0.75.
  float t = (screen[a] - offset_[a] - r.min()[a]) / Vec2(r.width, r.height)[a];
  t = math::Clamp01(t);
  SetNormalizedValue(reversed() ? 1 - t : t);
}

void UiSlider::OnPointerDown(const PointerEventData& event) {
  // The press is recorded even when the slider is not interactable; only the value stays
  // untouched.
  UiSelectable::OnPointerDown(event);
  if (!IsInteractable()) return;
  offset_ = Vec2(0);
  if (const UiRect* handle = handleRect.get()) {
    const ScreenRect h = handle->screenRect();
    if (h.Contains(event.position)) {
      offset_ = event.position - h.center();
      // Grabbing the handle changes nothing until a drag; the stored offset keeps the grabbed
      // point under the pointer.
      return;
    }
  }
  FollowPointer(event.position);
}

void UiSlider::OnDrag(const PointerEventData& event) {
  if (!IsInteractable()) return;
  FollowPointer(event.position);
}

}  // namespace sn
