/*
 * Maps a value in [0, 1] to the handle's anchors and pointer positions back to a value. Pointer
 * down either records where the handle was grabbed or jumps to the pointer; drags then go through
 * FollowPointer and SetValue. Set is the single path that clamps, stores, redraws and notifies, so
 * listeners find the handle already moved.
 */
#include "platform/ui/UiScrollbar.h"

#include <cmath>

#include "platform/ui/UiMessages.h"

namespace sn {

void UiScrollbar::Describe(TypeBuilder<UiScrollbar>& t) {
  t.Field("handleRect", &UiScrollbar::handleRect)
      .Field("direction", &UiScrollbar::direction)
      .Field("value", &UiScrollbar::value_)
      .Field("size", &UiScrollbar::size)
      .Field("numberOfSteps", &UiScrollbar::numberOfSteps)
      .Field("valueChangedTargets", &UiScrollbar::valueChangedTargets)
      .Field("valueChangedMessages", &UiScrollbar::valueChangedMessages);
}

void UiScrollbar::Awake() {
  UiSelectable::Awake();
  CheckUiMessages(valueChangedTargets, valueChangedMessages, "valueChanged", *this);
}

void UiScrollbar::OnEnable() {
  RefreshVisuals();
}

float UiScrollbar::ClampValue(float v) const {
  // NaN would survive clamping and infinities have no useful position, so both become 0.
  if (!std::isfinite(v)) v = 0;
  v = math::Clamp01(v);
  if (numberOfSteps > 1) {
    const float steps = static_cast<float>(numberOfSteps - 1);
    // With 5 steps there are 4 intervals: 0.3 becomes 1.2, rounds to 1 and yields 0.25.
    v = std::nearbyint(v * steps) / steps;
  }
  return v;
}

void UiScrollbar::Set(float v, bool notify) {
  // The old value is read through the clamp, so a raw stored value that merely gets snapped here
  // does not count as a change.
  const float old = value();
  value_ = ClampValue(v);
  RefreshVisuals();
  if (notify && value_ != old) {
    onValueChanged.Invoke(value_);
    SendUiMessages(valueChangedTargets, valueChangedMessages, value_, *this);
  }
}

void UiScrollbar::SetValue(float v) {
  Set(v, true);
}
void UiScrollbar::SetValueWithoutNotify(float v) {
  Set(v, false);
}

int UiScrollbar::axis() const {
  return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool UiScrollbar::reversed() const {
  return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

UiRect* UiScrollbar::trackRect() const {
  if (const UiRect* h = handleRect.get()) {
    if (UiRect* p = h->parentRect()) return p;
  }
  return rectTransform();
}

void UiScrollbar::RefreshVisuals() {
  UiRect* handle = handleRect.get();
  if (!handle) return;
  const float s = math::Clamp01(size);
  // The handle can only travel over the part of the track it doesn't cover. With size 0.2 and
  // value 0.25, start is 0.2 and the anchors are 0.2 and 0.4, or 0.6 and 0.8 when reversed.
  const float start = value() * (1 - s);
  const int a = axis();
  handle->anchorMin[a] = reversed() ? 1 - start - s : start;
  handle->anchorMax[a] = reversed() ? 1 - start : start + s;
}

void UiScrollbar::FollowPointer(Vec2 screen) {
  const UiRect* track = trackRect();
  if (!track) return;
  const ScreenRect r = track->screenRect();
  const int a = axis();
  const float length = Vec2(r.width, r.height)[a];
  const float handleLength = length * math::Clamp01(size);
  const float remaining = length - handleLength;
  // A handle that fills the track, or a track without length, leaves no travel to divide by.
  if (remaining <= 0) return;
  // The handle's lower or left edge, measured from the track's. On a 200 px track with size 0.2
  // and no grab offset, a pointer 100 px in gives 100 - 20 = 80 of 160 px, so t is 0.5.
  const float corner = screen[a] - offset_[a] - r.min()[a] - handleLength * 0.5f;
  const float t = math::Clamp01(corner / remaining);
  SetValue(reversed() ? 1 - t : t);
}

void UiScrollbar::OnPointerDown(const PointerEventData& event) {
  UiSelectable::OnPointerDown(event);
  if (!IsInteractable()) return;
  offset_ = Vec2(0);
  if (const UiRect* handle = handleRect.get()) {
    const ScreenRect h = handle->screenRect();
    if (h.Contains(event.position)) {
      // Remembering the distance from the handle's centre keeps the handle from jumping under the
      // pointer when the drag begins.
      offset_ = event.position - h.center();
      return;
    }
  }
  FollowPointer(event.position);
}

void UiScrollbar::OnDrag(const PointerEventData& event) {
  if (!IsInteractable()) return;
  FollowPointer(event.position);
}

}  // namespace sn
