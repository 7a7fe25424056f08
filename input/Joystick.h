#pragma once
// Joystick: a fixed touch joystick. The knob is this object itself: a finger that went down on
// it drags it from its rest position within a square of MovementRange screen pixels, and each
// axis reports the knob's offset over MovementRange, times sens (right and up positive before
// inversion). On release the knob returns to rest, except along an axis whose hold flag is set:
// there it stays, and so does that axis's value, until the next drag.

#include <string>

#include "input/AxisOption.h"
#include "input/TouchAxes.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"

namespace sn {

class Joystick : public Component,
                 public IPointerDownHandler,
                 public IDragHandler,
                 public IPointerUpHandler {
  SN_COMPONENT(Joystick, Component)

 public:
  using AxisOption = sn::AxisOption;

  float sens = 1;
  int MovementRange = 100;  ///< knob travel in screen pixels along each axis
  AxisOption axesToUse = AxisOption::Both;
  bool invertX = false;
  bool invertY = false;
  bool holdX = false;
  bool holdY = false;
  std::string horizontalAxisName = "Horizontal";
  std::string verticalAxisName = "Vertical";
  Vec3 m_StartPos{0};  ///< the knob's rest position, screen pixels
  bool m_UseX = false;
  bool m_UseY = false;

  static void Describe(TypeBuilder<Joystick>& t);

  void CreateVirtualAxes();
  void ToogleInvertX(bool b);
  void ToogleInvertY(bool b);
  /// Writes the axes from a knob position (screen pixels).
  void UpdateVirtualAxes(Vec3 value);

  void OnEnable() override;
  void Start() override;
  void OnPointerDown(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;

 private:
  Vec3 KnobPosition() const;
  void MoveKnob(Vec3 position);
  float Range() const;

  TouchAxes axes_;  // the handles of the axes in use
};

}  // namespace sn
