#include "input/SwipeInput.h"

namespace sn {

void SwipeInput::Describe(TypeBuilder<SwipeInput>& t) {
  t.Field("sens", &SwipeInput::sens)
      .Field("axesToUse", &SwipeInput::axesToUse)
      .Field("invertX", &SwipeInput::invertX)
      .Field("invertY", &SwipeInput::invertY)
      .Field("horizontalAxisName", &SwipeInput::horizontalAxisName)
      .Field("verticalAxisName", &SwipeInput::verticalAxisName)
      .Message("ToogleInvertX", &SwipeInput::ToogleInvertX)
      .Message("ToogleInvertY", &SwipeInput::ToogleInvertY);
}

void SwipeInput::CreateVirtualAxes() {
  m_UseX = UsesHorizontal(axesToUse);
  m_UseY = UsesVertical(axesToUse);
  axes_.Create(engine(), m_UseX, m_UseY, horizontalAxisName, verticalAxisName);
}

void SwipeInput::UpdateVirtualAxes(Vec2 delta) {
  axes_.SetSwipe(delta, sens, invertX, invertY);  // axes not in use drop their writes
}

void SwipeInput::ToogleInvertX(bool) {
  invertX = !invertX;
}
void SwipeInput::ToogleInvertY(bool) {
  invertY = !invertY;
}

void SwipeInput::OnEnable() {
  CreateVirtualAxes();
}

void SwipeInput::LateUpdate() {
  UpdateVirtualAxes(Vec2(0));
}

// Taking the press makes this area the pointer's press object, which is what the release is
// sent to.
void SwipeInput::OnPointerDown(const PointerEventData&) {}

void SwipeInput::OnDrag(const PointerEventData& event) {
  UpdateVirtualAxes(event.delta);
}

void SwipeInput::OnPointerUp(const PointerEventData&) {
  UpdateVirtualAxes(Vec2(0));
}

}  // namespace sn
