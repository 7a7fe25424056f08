/*
 * Steers a navigation agent between two goals: the player while a ray reaches it, otherwise a
 * marker that a selector moves. The physics step makes the choice, while the frame update only
 * runs down the cool-down that both kinds of order set to 1.
 */
#include "prototypes/AgentTest.h"

#include "game/characters/AILocationSelectorScript.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace sn {

void AgentTest::Describe(TypeBuilder<AgentTest>& t) {
  t.Field("db", &AgentTest::db)
      .Field("player", &AgentTest::player)
      .Field("wanderTarget", &AgentTest::wanderTarget)
      .Field("wanderer", &AgentTest::wanderer)
      .Field("coolDown", &AgentTest::coolDown)
      .Field("agent", &AgentTest::agent);
}

void AgentTest::Start() {
  agent = GetComponent<NavMeshAgent>();
  Wander();
}

void AgentTest::Update() {
  if (coolDown > 0) coolDown -= time().deltaTime();
}

void AgentTest::FixedUpdate() {
  if (SeesPlayer()) {
    db = true;
    TargetPlayer();
    return;
  }
  db = false;
  const NavMeshAgent* walker = agent.get();
  // A speed up to 1 counts as stopped. The cool-down gives an agent that was just sent off about a
  // second to gather speed; without it the next step would find it slow and pick again.
  if (walker && math::Magnitude(walker->velocity()) <= 1 && coolDown <= 0) Wander();
}

bool AgentTest::SeesPlayer() const {
  const Transform* seen = player.get();
  if (!seen) return false;
  const Vec3 here = transform().position();
  RaycastHit hit;
  const LayerMask firstTwo{LayerMask::Of(0).value | LayerMask::Of(1).value};
  return Physics::Raycast(engine(), here, seen->position() - here, hit, math::kInfinity, firstTwo,
                          QueryTriggerInteraction::Ignore) &&
         hit.collider && hit.collider->CompareTag("Player");
}

void AgentTest::Wander() {
  // The selector runs before the marker is read, so that the agent gets the new location, not the
  // last one.
  if (AILocationSelectorScript* selector = wanderer.get()) selector->GetNewTarget();
  NavMeshAgent* walker = agent.get();
  const Transform* marker = wanderTarget.get();
  if (walker && marker) walker->SetDestination(marker->position());
  coolDown = 1;
}

void AgentTest::TargetPlayer() {
  NavMeshAgent* walker = agent.get();
  const Transform* seen = player.get();
  if (walker && seen) walker->SetDestination(seen->position());
  coolDown = 1;
}

}  // namespace sn
