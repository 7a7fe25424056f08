#pragma once
// AutoplayJumpRope: plays the jump-rope game for autoplay as a player watching the rope would.
// While the game holds the player it asks for one "Jump" press per pass, timed so that the
// camera rig's hop is at its highest when the rope reaches the feet. AutoplayDriver calls Step
// once a frame and leaves its own walking alone while Step returns true.

#include "platform/scene/Ref.h"

namespace sn {

class Engine;
class JumpRopeScript;
class PlayerScript;

class AutoplayJumpRope {
 public:
  /// Frames between a press written by autoplay and the hop leaving the ground.
  static constexpr float kPressLatencyFrames = 2;

  /// True while the jump-rope game holds `player`; `jump` says whether to press "Jump" now.
  bool Step(Engine& engine, const PlayerScript& player, float frameTime, bool& jump);
  /// When to press in a pass: the seconds left in it at which the hop should start.
  static float PressAt(float underFeet, float initVelocity, float gravity, float frameTime);

 private:
  Ref<JumpRopeScript> game_;
  bool playing_ = false;
  bool pressedThisPass_ = false;
};

}  // namespace sn
