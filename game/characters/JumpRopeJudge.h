#pragma once
// JumpRopeJudge: decides each pass of the jump-rope game by the player's hop. When the rope
// reaches the player's feet (`underFeet` seconds before the pass ends) the pass counts at once
// if the camera rig is in the air (a "Jump" press hops it), and the count starts over if it is
// on the ground. Without a game or a camera rig it leaves the passes to count themselves.
//
// Runs after JumpRopeScript (execution order 10), so it sees the pass as the frame left it.

#include "platform/scene/Engine.h"

namespace sn {

class CameraScript;
class JumpRopeScript;

class JumpRopeJudge : public Component {
  SN_COMPONENT(JumpRopeJudge, Component)

 public:
  Ref<JumpRopeScript> game;
  Ref<CameraScript> cam;
  float underFeet = 0.25f;  ///< seconds before a pass's end at which the rope meets the feet

  static void Describe(TypeBuilder<JumpRopeJudge>& t);

  void Update() override;
};

}  // namespace sn
