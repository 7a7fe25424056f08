#pragma once
// FacultyTriggerScript: marks a faculty-only area. Every physics step the player stays in its
// trigger volume (a collider tagged "Player"), the player's rule break becomes "faculty" with a
// guilt of 1, unless a larger guilt is already running; so standing inside keeps the guilt at 1
// and leaving lets it run out over one second.

#include "platform/scene/Engine.h"

namespace sn {

class BoxCollider;
class Collider;
class PlayerScript;

class FacultyTriggerScript : public Component {
  SN_COMPONENT(FacultyTriggerScript, Component)

 public:
  static constexpr float kGuilt = 1;

  Ref<PlayerScript> ps;     ///< the player
  Ref<BoxCollider> hitBox;  ///< the area's volume, looked up before the first frame

  static void Describe(TypeBuilder<FacultyTriggerScript>& t);

  void Start() override;
  void OnTriggerStay(Collider& other) override;
};

}  // namespace sn
