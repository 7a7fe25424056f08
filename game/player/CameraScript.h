#pragma once
// CameraScript: the player's camera rig. The camera is not parented to the player: it keeps the
// offset it had from the player before the first frame and turns as the player turns. While
// "Look Behind" is held it faces backwards; during the jump-rope game it hops on "Jump" under
// its own gravity; once the teacher has caught the player it stands one unit in front of the
// teacher's face and looks at it. Placement runs in LateUpdate, after every component's frame
// work, so it uses the player's transform as moved in that frame (world sprites turn toward
// the camera after it: Billboard runs at execution order 100).

#include "platform/scene/Engine.h"

namespace sn {

class PlayerScript;

class CameraScript : public Component {
  SN_COMPONENT(CameraScript, Component)

 public:
  Ref<GameObject> player;
  Ref<PlayerScript> ps;
  Ref<Transform> varno;    ///< the teacher
  float initVelocity = 0;  ///< upward speed a jump gives, units per second
  float velocity = 0;      ///< current vertical speed of the hop
  float gravity = 0;       ///< pull on the hop, units per second squared
  int lookBehind = 0;      ///< 180 while looking behind, else 0
  Vec3 offset{0};          ///< camera position minus player position, taken at start
  float jumpHeight = 0;    ///< current hop height, never below 0
  Vec3 jumpHeightV3{0};    ///< (0, jumpHeight, 0)

  /// The close-up: this far above the teacher's position, one unit in front of it.
  static constexpr float kFaceHeight = 1.6f;

  static void Describe(TypeBuilder<CameraScript>& t);

  void Start() override;
  void Update() override;
  void LateUpdate() override;
};

}  // namespace sn
