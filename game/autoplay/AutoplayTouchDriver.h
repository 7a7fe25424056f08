#pragma once
// AutoplayTouchDriver: the autoplay driver playing through synthetic touch events alone, as a
// player's fingers would (`--autoplay-touch`). It takes every decision of AutoplayDriver and
// turns its output into touches on the School's on-screen controls:
//   walking   one finger down on the movement joystick's rest point, dragged to the offset
//             that gives the wanted "Horizontal" and "Vertical", lifted when standing;
//   turning   a second finger on the look area, dragged by the pixels that give the wanted
//             "Mouse X" (and lifted and put down again near the middle before it runs off);
//   buttons   a tap (down, then up in the next frame) at the centre of the UIButton of that
//             name, or a finger held on it; the math screen's number pad is tapped the same way.
// It never writes the virtual registry: whatever reaches it comes through the controls. Each
// tap is logged ("Autoplay: tap ...").

#include <map>
#include <string>
#include <vector>

#include "game/autoplay/AutoplayDriver.h"
#include "platform/input/InputEvent.h"

namespace sn {

class GameObject;

class AutoplayTouchDriver : public AutoplayDriver {
  SN_COMPONENT(AutoplayTouchDriver, AutoplayDriver)

 public:
  int touches = 0;  ///< touch events sent

  static void Describe(TypeBuilder<AutoplayTouchDriver>& t);

 protected:
  void ReleasePresses() override;
  void Press(const std::string& button) override;
  void Hold(const std::string& button, bool held) override;
  void Steer(float look, float forward, float strafe) override;
  bool TapKey(UiButton& key) override;

 private:
  struct Finger {
    int id = 0;
    Vec2 at{0};
    bool down = false;
  };
  void Send(InputEvent::Type type, Finger& finger, Vec2 at);
  /// Whether a touch at the point reaches the object (nothing is drawn over it there).
  bool Reaches(GameObject& object, Vec2 at) const;
  /// The centre of the object's rectangle, when a touch there reaches it.
  bool TapPoint(GameObject& object, Vec2& at) const;
  /// Where to touch the on-screen button of that name (false when none can be reached).
  bool ButtonAt(const std::string& name, Vec2& at) const;
  void StepStick(float forward, float strafe);
  void StepLook(float look);

  Finger stick_{1};
  Finger look_{2};
  Vec2 stickStart_{0};
  std::map<std::string, Finger> holds_;
  std::vector<Finger> lifts_;  // taps of the last frame, lifted in this one
  int nextTapFinger_ = 10;
};

}  // namespace sn
