#pragma once
// Joystick2: a floating touch joystick. A finger that goes down on the control's rectangle
// brings the base and the knob to it; dragging moves the knob within a circle of MovementRange
// screen pixels around that point, and each axis reports the drag's offset along it over
// MovementRange (each saturating separately at +-sens, so a diagonal can give both at full).
// Right and up are positive before inversion. Lifting the finger zeroes the axes, hides base
// and knob with `hide`, and puts them back at their rest position with `returnPos`.
//
// The joystick follows one finger: the last one that went down on it. Another finger's drags
// are ignored, and only the followed finger's release makes it idle.
//
// When the engine has an input axis of the same name (keys, a game pad) and it reads non-zero,
// its value (times sens, inverted like the touch value) is written instead in that frame. Idle,
// it holds its axes at 0 but writes only when that changes (once after a release or after the
// keys let go), so it never overwrites another writer of the same names between its own writes.
//
// Sizes: `size` is the knob's side in canvas units (the base is twice as large), chosen before
// the first frame by sizeType: `current` takes the knob rectangle's, `auto` a tenth of the
// geometric mean of the screen's sides, `set` keeps the configured one. MovementRange is size
// times the canvas scale factor; it and the scale are taken again at each touch, so a new
// screen size is followed. Base and knob are expected to share one parent.

#include <optional>
#include <string>

#include "input/AxisOption.h"
#include "input/TouchAxes.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"

namespace sn {

class UiRect;

class Joystick2 : public Component,
                  public IPointerDownHandler,
                  public IDragHandler,
                  public IPointerUpHandler {
  SN_COMPONENT(Joystick2, Component)

 public:
  using AxisOption = sn::AxisOption;
  enum class Size { current = 0, autoSize = 1, set = 2 };

  float sens = 1;
  float MovementRange = 100;  ///< knob travel radius in screen pixels
  AxisOption axesToUse = AxisOption::Both;
  bool invertX = false;
  bool invertY = false;
  std::string horizontalAxisName = "Horizontal";
  std::string verticalAxisName = "Vertical";
  Vec2 startPos{0};  ///< where the followed finger went down, screen pixels
  bool m_UseX = false;
  bool m_UseY = false;
  Ref<UiRect> border;    ///< the base
  Ref<UiRect> joystick;  ///< the knob
  Ref<UiRect> rt;        ///< the touch area (this object's rectangle)
  Size sizeType = Size::current;
  float size = 100;
  Vec2 joystickPos{0};  ///< rest anchored position of the knob
  Vec2 borderPos{0};    ///< rest anchored position of the base
  bool hide = false;
  bool returnPos = true;
  float scale = 1;  ///< screen pixels per canvas unit
  bool horizontalAxisExists = false;
  bool verticalAxisExists = false;
  bool pointerDown = false;

  static void Describe(TypeBuilder<Joystick2>& t);

  void CreateVirtualAxes();
  void ToogleInvertX(bool b);
  void ToogleInvertY(bool b);
  /// True when the engine has its own input axis of that name.
  bool AxisExists(const std::string& axisName) const;

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnPointerDown(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;

 private:
  void RefreshScale();
  void ShowParts(bool shown);
  /// The per-frame write: the engine axis while it reads non-zero, else 0 while idle.
  std::optional<float> FrameValue(const std::string& name, bool exists, bool invert) const;

  void SetX(float value);
  void SetY(float value);

  TouchAxes axes_;     // the handles of the axes in use
  int pointerId_ = 0;  // the followed finger
  float lastX_ = 0;    // the values this joystick wrote last
  float lastY_ = 0;
};

}  // namespace sn
