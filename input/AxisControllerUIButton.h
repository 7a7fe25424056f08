#pragma once
// AxisControllerUIButton: on-screen buttons that ramp a registry axis while held. The component
// that writes the axis (sens >= 0) is driven by its `positive` button if that is pressed, else
// by its `negative` one: each frame the value moves by the driving button's own sens times the
// frame time, and without a driving button it decays by 1 / (grav^2 + 1) per frame; then it is
// clamped to [range.x, range.y] and written. A component with a negative sens only serves as a
// pressable input for another one (its sens is the speed it drives with, so a negative one
// drives down). Without an axis name the component removes itself.

#include <set>
#include <string>

#include "platform/scene/Engine.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"

namespace sn {

class AxisControllerUIButton : public Component,
                               public IPointerDownHandler,
                               public IPointerUpHandler {
  SN_COMPONENT(AxisControllerUIButton, Component)

 public:
  std::string axisName;
  Vec2 range{-1, 1};  ///< lowest, highest value
  float sens = 1;
  float grav = 1;
  float val = 0;
  bool pressed = false;  ///< a finger is down on this button
  Ref<AxisControllerUIButton> positive;
  Ref<AxisControllerUIButton> negative;

  static void Describe(TypeBuilder<AxisControllerUIButton>& t);

  void Start() override;
  void Update() override;
  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;

 private:
  std::set<int> pointers_;
};

}  // namespace sn
