#pragma once
// CanvasSwitcher: swaps a first canvas for a second one five seconds (scaled time) after its
// first frame. Its routine waits one frame, checks that both canvases are set (logging
// "Canvases not assigned in the inspector!" as an error and stopping if not), waits the delay,
// then deactivates canvas1's object and activates canvas2's.

#include "platform/scene/Engine.h"

namespace sn {

class Canvas;

class CanvasSwitcher : public Component {
  SN_COMPONENT(CanvasSwitcher, Component)

 public:
  /// Scaled seconds the first canvas stays up.
  static constexpr float kDelay = 5;

  Ref<Canvas> canvas1;  ///< shown first
  Ref<Canvas> canvas2;  ///< shown after the delay

  static void Describe(TypeBuilder<CanvasSwitcher>& t);

  void Start() override;

 private:
  Routine SwitchCanvasAfterDelay(float delay);
};

}  // namespace sn
