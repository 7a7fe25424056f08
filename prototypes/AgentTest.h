#pragma once
// AgentTest: a test character that wanders between the wander selector's locations and walks to
// the player while it sees them. Each physics step it looks along a ray toward the player (layers
// 0 and 1, through trigger volumes); when the first thing hit is tagged "Player" it heads for the
// player, otherwise, once it has (nearly) stopped and its cool-down is over, it picks a new
// wander location.

#include "platform/scene/Engine.h"

namespace sn {

class AILocationSelectorScript;
class NavMeshAgent;

class AgentTest : public Component {
  SN_COMPONENT(AgentTest, Component)

 public:
  /// True while it sees the player.
  bool db = false;
  Ref<Transform> player;
  /// The wander marker the selector moves.
  Ref<Transform> wanderTarget;
  Ref<AILocationSelectorScript> wanderer;
  float coolDown = 0;
  Ref<NavMeshAgent> agent;

  static void Describe(TypeBuilder<AgentTest>& t);

  void Wander();
  void TargetPlayer();

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  bool SeesPlayer() const;
};

}  // namespace sn
