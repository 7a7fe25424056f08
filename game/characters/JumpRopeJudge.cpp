/*
 * Watches the running pass and settles it through RopeHit or Fail; both end the pass, so it is
 * judged once.
 */
#include "game/characters/JumpRopeJudge.h"

#include "game/characters/JumpRopeScript.h"
#include "game/player/CameraScript.h"

namespace sn {

void JumpRopeJudge::Describe(TypeBuilder<JumpRopeJudge>& t) {
  t.Order(10)
      .Field("game", &JumpRopeJudge::game)
      .Field("cam", &JumpRopeJudge::cam)
      .Field("underFeet", &JumpRopeJudge::underFeet);
}

void JumpRopeJudge::Update() {
  JumpRopeScript* rope = game.get();
  const CameraScript* rig = cam.get();
  if (!rope || !rig || !rope->jumpStarted || rope->ropeHit) return;
  // ropePosition counts down from 1, so with 0.25 the verdict falls about 0.75 seconds into the
  // pass.
  if (rope->ropePosition > underFeet) return;
  if (rig->jumpHeight > 0) {
    rope->RopeHit();
  } else {
    rope->Fail();
  }
}

}  // namespace sn
