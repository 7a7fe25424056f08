#pragma once
// AutoplayKeyboardDriver: the autoplay driver for the keyboard School ("SchoolKeyboard"), whose
// player, pickups and math screen read the keyboard and mouse rather than the virtual registry.
// It takes every decision of AutoplayDriver and plays it as device events, as a desktop player
// would:
//   walking   W or S held while the wanted forward move is above or below 0, D or A the same for
//             the strafe (the engine axes "Forward" and "Strafe");
//   turning   a mouse movement of the pixels that give the wanted engine "Mouse X";
//   buttons   the key of the on-screen button of that name (E for "Action", Q, Space, ...),
//             pressed for one frame or held;
//   answers   the digits typed into the math screen's focused answer field, then Return.
// The math screen of this school never hands off to the controller, so it counts as open while
// its game still asks problems.

#include <set>
#include <string>

#include "game/autoplay/AutoplayDriver.h"
#include "platform/input/InputEvent.h"

namespace sn {

class AutoplayKeyboardDriver : public AutoplayDriver {
  SN_COMPONENT(AutoplayKeyboardDriver, AutoplayDriver)

 public:
  static constexpr const char* kSceneName = "SchoolKeyboard";

  int events = 0;  ///< device events sent

  static void Describe(TypeBuilder<AutoplayKeyboardDriver>& t);

 protected:
  void ReleasePresses() override;
  void Press(const std::string& button) override;
  void Hold(const std::string& button, bool held) override;
  void Steer(float look, float forward, float strafe) override;
  bool TapKey(UiButton& key) override;
  bool MathScreenOpen() const override;

 private:
  void Send(const InputEvent& e);
  /// Holds `key` down or lets it go, sending an event only when that changes.
  void HoldKey(KeyCode key, bool held);
  /// The key of the on-screen button that writes `button`; KeyCode::None when there is none.
  KeyCode KeyFor(const std::string& button) const;

  std::set<KeyCode> held_;         // keys held down now
  std::set<KeyCode> tapped_;       // keys pressed in the last frame, let go in this one
  std::set<std::string> unkeyed_;  // button names already reported as having no key
};

}  // namespace sn
