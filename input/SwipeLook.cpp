/*
 * Polls the touch list once per Update and passes one finger's movement on to the virtual axes.
 * The flag waitingTouches picks the step: Adopt looks for a finger in the zone, Follow looks for
 * the adopted one by id. The two share touch and prevPos, the finger's last known state, from
 * which the next delta is measured. Losing the finger, or an empty list, writes a zero delta and
 * sets the flag again, so a new finger is adopted in a later Update at the earliest.
 */
#include "input/SwipeLook.h"

#include "platform/core/TextForm.h"
#include "platform/input/DeviceInput.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace sn {

void SwipeLook::Describe(TypeBuilder<SwipeLook>& t) {
  // Before the player's frame work (it turns by "Mouse X" in its Update).
  t.Order(-20)
      .Field("zone", &SwipeLook::zone)
      .Field("waitingTouches", &SwipeLook::waitingTouches)
      .Field("lblInfo", &SwipeLook::lblInfo)
      .Field("startPoint", &SwipeLook::startPoint)
      .Field("prevPos", &SwipeLook::prevPos)
      .Field("sens", &SwipeLook::sens)
      .Field("axesToUse", &SwipeLook::axesToUse)
      .Field("invertX", &SwipeLook::invertX)
      .Field("invertY", &SwipeLook::invertY)
      .Field("horizontalAxisName", &SwipeLook::horizontalAxisName)
      .Field("verticalAxisName", &SwipeLook::verticalAxisName)
      .Message("ToogleInvertX", &SwipeLook::ToogleInvertX)
      .Message("ToogleInvertY", &SwipeLook::ToogleInvertY);
}

void SwipeLook::CreateVirtualAxes() {
  m_UseX = UsesHorizontal(axesToUse);
  m_UseY = UsesVertical(axesToUse);
  axes_.Create(engine(), m_UseX, m_UseY, horizontalAxisName, verticalAxisName);
}

void SwipeLook::UpdateVirtualAxes(Vec2 delta) {
  axes_.SetSwipe(delta, sens, invertX, invertY);  // axes not in use drop their writes
}

void SwipeLook::ToogleInvertX(bool) {
  invertX = !invertX;
}
void SwipeLook::ToogleInvertY(bool) {
  invertY = !invertY;
}

// The edges are found from the pivot: a zone 400 wide at scale 1 with pivot 0.5 and x position 200
// spans 0 to 400, and a point at exactly 0 is outside. Without a zone no point matches, so no
// finger is adopted.
bool SwipeLook::IsPointInZone(Vec2 point) const {
  const UiRect* z = zone.get();
  if (!z) return false;
  const ScreenRect r = z->rect();
  const Vec2 p = z->worldPosition();
  const Vec2 s = z->lossyScale();
  const Vec2 v = z->pivot;
  const float left = p.x - r.width * s.x * v.x;
  const float right = p.x + r.width * s.x * (1 - v.x);
  const float bottom = p.y - r.height * s.y * v.y;
  const float top = p.y + r.height * s.y * (1 - v.y);
  return left < point.x && point.x < right && bottom < point.y && point.y < top;
}

void SwipeLook::PointerDown(Vec2 coord) {
  startPoint = prevPos = coord;
  waitingTouches = false;
}

void SwipeLook::PointerUp(Vec2) {
  UpdateVirtualAxes(Vec2(0));
  waitingTouches = true;
}

void SwipeLook::Swipe(Vec2 delta) {
  UpdateVirtualAxes(delta);
}

void SwipeLook::OnEnable() {
  CreateVirtualAxes();
}

void SwipeLook::Label(const std::string& text) {
  if (UiText* label = lblInfo.get()) label->text = text;
}

void SwipeLook::Update() {
  const DeviceInput* device = engine().GetService<DeviceInput>();
  // Lets a missing device take the same path as an empty touch list.
  static const std::vector<Touch> kNone;
  const std::vector<Touch>& touches = device ? device->touches() : kNone;
  if (touches.empty()) {
    Label("0 touches");
    waitingTouches = true;
    UpdateVirtualAxes(Vec2(0));
    return;
  }
  if (waitingTouches) {
    Adopt(touches);
  } else {
    Follow(touches);
  }
}

void SwipeLook::Adopt(const std::vector<Touch>& touches) {
  Label("Waiting touches " + std::to_string(touches.size()));
  // Every touch in the zone is looked at: the last one in the list is followed.
  for (const Touch& t : touches) {
    if (!IsPointInZone(t.position)) continue;
    touch = t;
    // Measuring starts at the place of adoption, so the finger's earlier travel is not counted as
    // a jump. No delta is written in this frame; the first one comes from Follow.
    startPoint = prevPos = t.position;
    waitingTouches = false;
    Label("Found touch " + sn::ToText(t.position) + " " + std::to_string(t.fingerId) + " " +
          sn::ToText(touch.position) + " " + std::to_string(touch.fingerId));
  }
}

// The zone is not tested here, so a finger that slides out of it is still followed until it lifts.
void SwipeLook::Follow(const std::vector<Touch>& touches) {
  for (const Touch& t : touches) {
    if (t.fingerId != touch.fingerId) continue;
    touch = t;
    // The delta must be taken before prevPos moves on, or it would come out as zero. A finger held
    // still writes a zero delta here, which stops the turn.
    UpdateVirtualAxes(t.position - prevPos);
    prevPos = t.position;
    Label("Found " + sn::ToText(touch.position));
    return;
  }
  PointerUp(touch.position);  // the followed finger was lifted
}

}  // namespace sn
