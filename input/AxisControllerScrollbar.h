#pragma once
// AxisControllerScrollbar: maps a scrollbar's value in [0, 1] to a registry axis in [-1, 1]
// with a dead zone around the middle (rescaled so the ends still reach +-1), and tints a
// background image from zeroColor toward red (positive) or blue (negative) by the square root
// of the value's size. HandleInput is wired to the scrollbar's value-changed event. It
// registers its axis before its first frame; the dead zone is kept within [0, 0.99].

#include <string>

#include "platform/scene/Engine.h"

namespace sn {

class UiImage;

class AxisControllerScrollbar : public Component {
  SN_COMPONENT(AxisControllerScrollbar, Component)

 public:
  std::string axis;
  Ref<UiImage> bg;
  Color zeroColor{1, 1, 1, 1};
  float deadZone = 0;

  static void Describe(TypeBuilder<AxisControllerScrollbar>& t);

  /// The axis value of a scrollbar value (already written when called through HandleInput).
  float AxisValue(float value) const;
  void HandleInput(float value);

  void Start() override;
};

}  // namespace sn
