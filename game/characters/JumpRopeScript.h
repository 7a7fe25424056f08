#pragma once
// JumpRopeScript: the jump-rope game on its screen. Each time the screen opens the count starts
// at "0/5" and the girl says "Ready? Go!"; after a 1-second delay the rope swings, one pass a
// second, with half a second between passes. A pass is counted when it ends (or at once by
// RopeHit); the girl counts aloud, and after the fifth count she congratulates the player and
// the player's controller lets them go (DeactivateJumpRope).
//
// Fail puts the count back to "0/5", ends the pass under way uncounted and starts the next one
// two seconds later, with the girl's "Oops!". The screen's JumpRopeJudge calls RopeHit and Fail.

#include "platform/scene/Engine.h"

namespace sn {

class Animator;
class AudioSource;
class PlayerScript;
class PlaytimeScript;
class UiText;

class JumpRopeScript : public Component {
  SN_COMPONENT(JumpRopeScript, Component)

 public:
  static constexpr int kJumpsToWin = 5;
  static constexpr float kOpeningDelay = 1;
  static constexpr float kPassTime = 1;
  static constexpr float kDelayBetweenPasses = 0.5f;
  static constexpr float kDelayAfterFail = 2;

  Ref<UiText> jumpCount;  ///< shows "<jumps>/5"
  Ref<Animator> rope;     ///< receives the trigger "ActivateJumpRope" at each pass
  Ref<PlayerScript> ps;
  Ref<PlaytimeScript> playtime;  ///< the girl: her voice and her lines
  int jumps = 0;
  float jumpDelay = 0;     ///< seconds before the next pass begins
  float ropePosition = 0;  ///< seconds left in the current pass
  bool ropeHit = false;    ///< the current pass has been counted (or none is running)
  bool jumpStarted = false;

  static void Describe(TypeBuilder<JumpRopeScript>& t);

  void OnEnable() override;
  void Update() override;

  /// Counts one jump; the fifth ends the game.
  void Success();
  /// Counts the pass under way now.
  void RopeHit();
  /// Starts the count again from 0, two seconds from now.
  void Fail();

 private:
  void ShowCount();
  AudioSource* GirlVoice();
};

}  // namespace sn
