#pragma once
// ClickableTest: switches its own object off when the left mouse button goes down over an
// object named "MathNotebook" (a ray from the main camera through the mouse, of any length).
// The mouse is read from the device, not the virtual input registry.

#include "platform/scene/Component.h"

namespace sn {

class ClickableTest : public Component {
  SN_COMPONENT(ClickableTest, Component)

 public:
  static constexpr const char* kTargetName = "MathNotebook";

  void Update() override;
};

}  // namespace sn
