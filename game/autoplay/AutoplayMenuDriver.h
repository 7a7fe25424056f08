#pragma once
// AutoplayMenuDriver: takes autoplay from the launch scene to the School the way a player does,
// with device events on the real screens: on the warning screen a finger taps the middle of the
// screen; on the main menu the mouse clicks the middle of the start button (a finger taps it
// with `touchOnly`, as the touch autoplay plays). It waits `wait`
// seconds of unscaled time on each screen first (the time scale may still be 0 after a quit
// from the pause menu), so a watcher sees the screen, and logs each press ("Autoplay: ...").
// While an ad covers the screen it presses nothing and starts its wait again once it is gone.
// The autoplay service puts one into every scene except the School.

#include "platform/core/Math.h"
#include "platform/scene/Engine.h"

namespace sn {

class DeviceInput;

class AutoplayMenuDriver : public Component {
  SN_COMPONENT(AutoplayMenuDriver, Component)

 public:
  float wait = 0.5f;       ///< unscaled seconds on a screen before pressing
  int presses = 0;         ///< presses made in this scene
  bool touchOnly = false;  ///< press with a finger on every screen

  static void Describe(TypeBuilder<AutoplayMenuDriver>& t);

  void Update() override;

 private:
  /// Pushes the press that starts this frame's step; true when there was something to press.
  bool PressDown(DeviceInput& device);
  void Release(DeviceInput& device);

  float waited_ = 0;
  enum class Pointer { None, Finger, Mouse } held_ = Pointer::None;
  Vec2 at_{0};
};

}  // namespace sn
