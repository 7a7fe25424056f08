#pragma once
// SwipeInput: a look area driven by the UI event system. Each drag event of a finger that went
// down on its rectangle writes that event's movement (screen pixels times sens) to two registry
// axes, with the signs of SwipeLook (horizontal negated unless invertX). The value lives from
// the drag event to the end of the frame: after every component's frame work, and on release,
// it writes a zero delta. Because the UI routes each finger to what it went down on, buttons
// drawn over the area keep their own fingers, and a finger from the joystick never turns the
// view.

#include <string>

#include "input/AxisOption.h"
#include "input/TouchAxes.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"

namespace sn {

class SwipeInput : public Component,
                   public IPointerDownHandler,
                   public IDragHandler,
                   public IPointerUpHandler {
  SN_COMPONENT(SwipeInput, Component)

 public:
  using AxisOption = sn::AxisOption;

  float sens = 1;
  AxisOption axesToUse = AxisOption::Both;
  bool invertX = false;
  bool invertY = false;
  std::string horizontalAxisName = "Horizontal";
  std::string verticalAxisName = "Vertical";
  bool m_UseX = false;
  bool m_UseY = false;

  static void Describe(TypeBuilder<SwipeInput>& t);

  void CreateVirtualAxes();
  void UpdateVirtualAxes(Vec2 delta);
  void ToogleInvertX(bool b);
  void ToogleInvertY(bool b);

  void OnEnable() override;
  void LateUpdate() override;
  void OnPointerDown(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;

 private:
  TouchAxes axes_;  // the handles of the axes in use
};

}  // namespace sn
