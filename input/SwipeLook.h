#pragma once
// SwipeLook: turns a finger's movement into per-frame deltas on two registry axes, from the
// device's raw touch list. While waiting it adopts a finger whose current position lies
// strictly inside the zone rectangle (the last such finger in list order), then follows it by
// finger id and writes its movement since the previous frame, in screen pixels times sens,
// until the id leaves the list; then it writes a zero delta and waits again. The zone is the
// only filter: a finger that went down elsewhere (on a button) and moves into the zone is
// adopted too, so the zone is laid out clear of the other controls.
//
// Signs: horizontal = -(dx * sens), or +(dx * sens) with invertX; vertical = dy * sens, or
// -(dy * sens) with invertY. It runs before the player's frame work, so a movement turns the
// view in the frame it is seen. An optional label shows what it is doing.

#include <string>

#include "input/AxisOption.h"
#include "input/TouchAxes.h"
#include "platform/input/Touch.h"

namespace sn {

class UiRect;
class UiText;

class SwipeLook : public Component {
  SN_COMPONENT(SwipeLook, Component)

 public:
  using AxisOption = sn::AxisOption;

  Ref<UiRect> zone;
  bool waitingTouches = true;
  Ref<UiText> lblInfo;
  Vec2 startPoint{0};
  Touch touch;
  Vec2 prevPos{0};
  float sens = 1;
  AxisOption axesToUse = AxisOption::Both;
  bool invertX = false;
  bool invertY = false;
  std::string horizontalAxisName = "Horizontal";
  std::string verticalAxisName = "Vertical";
  bool m_UseX = false;
  bool m_UseY = false;

  static void Describe(TypeBuilder<SwipeLook>& t);

  void CreateVirtualAxes();
  void UpdateVirtualAxes(Vec2 delta);
  void ToogleInvertX(bool b);
  void ToogleInvertY(bool b);
  /// True when the screen point lies strictly inside the zone.
  bool IsPointInZone(Vec2 point) const;
  /// Starts following a point that is not a listed finger.
  void PointerDown(Vec2 coord);
  /// Writes a zero delta and waits for a finger again.
  void PointerUp(Vec2 coord);
  /// Writes a delta directly.
  void Swipe(Vec2 delta);

  void OnEnable() override;
  void Update() override;

 private:
  void Label(const std::string& text);
  void Adopt(const std::vector<Touch>& touches);
  void Follow(const std::vector<Touch>& touches);

  TouchAxes axes_;  // the handles of the axes in use
};

}  // namespace sn
