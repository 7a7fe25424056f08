/*
 * Turns the rope's position into one jump request per pass. Step finds the game when the player is
 * first held, then reads the hop's physics from its judge and camera rig. PressAt turns these into
 * a press time, and a latch blocks a second press in the same pass.
 */
#include "game/autoplay/AutoplayJumpRope.h"

#include "game/characters/JumpRopeJudge.h"
#include "game/characters/JumpRopeScript.h"
#include "game/player/CameraScript.h"
#include "game/player/PlayerScript.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace sn {

// With underFeet 0.25, velocity 5, gravity 10 and frames of 0.02 s, this gives 0.25 + 0.5 + 0.04 =
// 0.79.
float AutoplayJumpRope::PressAt(float underFeet, float initVelocity, float gravity,
                                float frameTime) {
  // The hop peaks initVelocity / gravity seconds after it leaves the ground.
  const float toPeak = gravity > 0 ? initVelocity / gravity : 0;
  return underFeet + toPeak + kPressLatencyFrames * frameTime;
}

bool AutoplayJumpRope::Step(Engine& engine, const PlayerScript& player, float frameTime,
                            bool& jump) {
  jump = false;
  if (!player.jumpRope) {
    if (playing_) Log::Info("Autoplay: the jump-rope game let go");
    playing_ = false;
    return false;
  }
  if (!playing_) {
    Log::Info("Autoplay: caught by the jump-rope girl; jumping in time with the rope");
    playing_ = true;
    game_ = engine.FindObjectOfType<JumpRopeScript>();
  }
  const JumpRopeScript* game = game_.get();
  if (!game || !game->jumpStarted || game->ropeHit) {
    pressedThisPass_ = false;
    return true;
  }
  const JumpRopeJudge* judge = game->GetComponent<JumpRopeJudge>();
  const CameraScript* rig = judge ? judge->cam.get() : nullptr;
  const float underFeet = judge ? judge->underFeet : 0;
  const float pressAt =
      rig ? PressAt(underFeet, rig->initVelocity, rig->gravity, frameTime) : underFeet;
  // Tested with <= because a frame can step past the exact moment.
  if (!pressedThisPass_ && game->ropePosition <= pressAt) {
    jump = true;
    pressedThisPass_ = true;
  }
  return true;
}

}  // namespace sn
