#pragma once
// DesktopControls: the desktop's part of the controls that the on-screen ones do not cover:
// mouse look, the cursor lock and the item-slot keys. The keys of the virtual buttons live on
// the scene's UIButtons (each button holds for its finger and its key alike), and the movement
// keys reach "Horizontal" and "Vertical" through the joystick, which passes the engine's own axes
// of those names through; docs/input.md has the table of which control writes which name.
//
// It writes:
//   "Mouse X", "Mouse Y"  mouse movement while the cursor is locked
//   keys 1, 2, 3 and the mouse wheel select an inventory slot (through the game controller).
//
// Writing order, chosen so that it never fights the look area in the same scene:
// - It writes late: in LateUpdate at execution order kOrder, after every other component's
//   frame work and just before the registry's own after-frame step; readers see its values in
//   the next frame. The look area writes its swipes as they come and resets to 0 at the end of
//   its frame, before this writes.
// - It writes only while it has something to say: an axis while its device value is not 0,
//   plus one 0 on the frame the value returns to 0.
// The messages "TapPause" and "TapQuit" press a virtual button for one frame and release it on
// the next.
//
// Cursor: with lockCursor on, the cursor is locked and hidden while the game's time runs
// (time scale above 0) and released while it stands still (pause, math game, game over), so
// the overlays can be clicked. It only changes the cursor when that wish changes. With the mouse
// acting as a finger (--mouse-touch) the cursor is never locked: the mouse then drags the touch
// controls instead of looking around.

#include <string>
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/scene/Engine.h"

namespace sn {

class DeviceInput;
class InputManager;

class DesktopControls : public Component {
  SN_COMPONENT(DesktopControls, Component)

 public:
  /// Just below the registry's order (1 << 30), after every other component.
  static constexpr int kOrder = (1 << 30) - 16;

  float mouseLookScale = 1;  ///< "Mouse X" = device mouse axis (pixels x 0.1) times this
  bool lockCursor = true;

  static void Describe(TypeBuilder<DesktopControls>& t);

  /// Presses the named virtual button for one frame (for on-screen buttons of the overlays).
  void Tap(const std::string& button);
  void TapPause() { Tap("Pause"); }
  void TapQuit() { Tap("Quit"); }

  void Start() override;
  void LateUpdate() override;

 private:
  struct AxisWrite {
    std::string name;
    float last = 0;  ///< the value last written
  };
  void WriteAxis(InputManager& registry, AxisWrite& axis, float value);
  void UpdateCursor(DeviceInput& device);
  void SelectSlots(DeviceInput& device);

  std::vector<AxisWrite> axes_;
  std::vector<std::string> taps_;      // pressed this frame, released next frame
  std::vector<std::string> releases_;  // taps of the last frame, to release now
  int cursorWish_ = -1;                // -1 unknown, 0 free, 1 locked
};

}  // namespace sn
