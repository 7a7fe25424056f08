#pragma once
// DesktopControls: writes the virtual input registry from the keyboard and the mouse, so the
// game plays on a desktop with the same gameplay code as with the touch controls.
//
// Bindings (also shown on the pause overlay, see docs/game.md):
//   "Horizontal", "Vertical"  A/D and W/S, or the arrow keys (the device's engine axes)
//   "Mouse X", "Mouse Y"      mouse movement while the cursor is locked
//   "Run"                     Left or Right Shift
//   "Jump"                    Space
//   "Look Behind"             Q
//   "Action"                  E, or the left mouse button while the cursor is locked
//   "Use"                     F, or the right mouse button while the cursor is locked
//   "Pause"                   Escape or P
//   "Quit"                    X (the game only quits to the menu while paused)
//   keys 1, 2, 3 and the mouse wheel select an inventory slot (through the game controller).
//
// Writing order, chosen so that it never fights the touch controls in the same scene:
// - It writes late: in LateUpdate at execution order kOrder, after every other component's
//   frame work and just before the registry's own after-frame step. Its writes land on top of
//   whatever the touch controls wrote in that frame, and readers see them in the next frame.
// - It writes only while it has something to say: an axis while its device value is not 0,
//   plus one 0 on the frame the value returns to 0; a button only when its keys change state.
//   A player who uses only the touch controls leaves it silent, so they own the registry.
// The messages "TapPause" and "TapQuit" (wired to the pause overlay's buttons) and "TapJump"
// (the jump-rope screen's button) press a virtual button for one frame and release it on the
// next.
//
// Cursor: with lockCursor on, the cursor is locked and hidden while the game's time runs
// (time scale above 0) and released while it stands still (pause, math game, game over), so
// the overlays can be clicked. It only changes the cursor when that wish changes.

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
  void TapJump() { Tap("Jump"); }

  void Start() override;
  void LateUpdate() override;

 private:
  struct Binding {
    std::string name;
    std::vector<KeyCode> keys;
    int mouseButton = -1;  ///< counts only while the cursor is locked
    bool held = false;     ///< the state last written
  };
  struct AxisWrite {
    std::string name;
    float last = 0;  ///< the value last written
  };
  void WriteAxis(InputManager& registry, AxisWrite& axis, float value);
  void UpdateCursor(DeviceInput& device);
  void SelectSlots(DeviceInput& device);

  std::vector<Binding> bindings_;
  std::vector<AxisWrite> axes_;
  std::vector<std::string> taps_;      // pressed this frame, released next frame
  std::vector<std::string> releases_;  // taps of the last frame, to release now
  int cursorWish_ = -1;                // -1 unknown, 0 free, 1 locked
};

}  // namespace sn
