/*
 * Moves the teacher in bursts and chooses where it walks. Update counts down to the next Move,
 * which loads moveFrames; FixedUpdate spends those frames by switching the agent's speed on and
 * off, and casts the sight ray. Wandering, noises and sight all end in SetDestination, so the
 * latest accepted one wins, and currentPriority decides which noises are accepted.
 */
#include "game/characters/VarnoScript.h"

#include <algorithm>

#include "game/characters/AILocationSelectorScript.h"
#include "game/characters/SightRay.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/TextForm.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Animator.h"

namespace sn {

namespace {
// GoAway's draw gives up after this many tries (each far location has a chance of at least
// 1 / (2 * (N - 1)) per draw, so the cap is never reached in practice).
constexpr int kGoAwayMaxDraws = 1000;

// Leaves out the square root, so limits compared with it must be squared too: 30 units become 900.
float SquaredDistance(Vec3 a, Vec3 b) {
  const Vec3 d = a - b;
  return glm::dot(d, d);
}
}  // namespace

void VarnoScript::Describe(TypeBuilder<VarnoScript>& t) {
  t.Field("baseTime", &VarnoScript::baseTime)
      .Field("speed", &VarnoScript::speed)
      .Field("timeToMove", &VarnoScript::timeToMove)
      .Field("varnoAnger", &VarnoScript::varnoAnger)
      .Field("angerRate", &VarnoScript::angerRate)
      .Field("moveFrames", &VarnoScript::moveFrames)
      .Field("currentPriority", &VarnoScript::currentPriority)
      .Field("antiHearing", &VarnoScript::antiHearing)
      .Field("antiHearingTime", &VarnoScript::antiHearingTime)
      .Field("player", &VarnoScript::player)
      .Field("wanderTarget", &VarnoScript::wanderTarget)
      .Field("wanderer", &VarnoScript::wanderer)
      .Field("varnoAudio", &VarnoScript::varnoAudio)
      .Field("slap", &VarnoScript::slap)
      .Field("varnoAnimator", &VarnoScript::varnoAnimator)
      .Field("coolDown", &VarnoScript::coolDown)
      .Field("previous", &VarnoScript::previous)
      .Field("agent", &VarnoScript::agent)
      .Field("mask", &VarnoScript::mask)
      .Message("Wander", &VarnoScript::Wander)
      .Message("TargetPlayer", &VarnoScript::TargetPlayer)
      .Message("GetAngry", &VarnoScript::GetAngry)
      .Message("GoAway", &VarnoScript::GoAway)
      .Message("ActivateAntiHearing", &VarnoScript::ActivateAntiHearing);
}

void VarnoScript::Start() {
  varnoAudio = GetComponent<AudioSource>();
  agent = GetComponent<NavMeshAgent>();
  timeToMove = baseTime;
  Wander();
}

void VarnoScript::Update() {
  const float dt = time().deltaTime();
  if (timeToMove > 0) {
    timeToMove -= dt;
  } else {
    // Move sets timeToMove to at least half a second, so it cannot run again in the next frame.
    Move();
  }
  if (coolDown > 0) coolDown -= dt;
  if (antiHearingTime > 0) {
    antiHearingTime -= dt;
  } else if (antiHearing) {
    antiHearing = false;
    Log::Info("Varno hears again", ToText());
  }
}

void VarnoScript::FixedUpdate() {
  if (moveFrames > 0) {
    // Ten loaded frames give ten physics steps at full speed; the eleventh sets the speed to 0,
    // while the destination stays.
    moveFrames -= 1;
    if (agent) agent->speed = speed;
  } else if (agent) {
    agent->speed = 0;
  }

  // Line of sight: from two units above the teacher toward the player (the direction is taken
  // from the unraised position), any length, only the layers in `mask`.
  if (!player) return;
  if (!physics_) physics_ = engine().GetService<PhysicsWorld>();
  if (!physics_) return;
  const Vec3 position = transform().position();
  // The ray runs parallel to this line, two units higher, so it passes above the player's position
  // instead of converging on it.
  const Vec3 toPlayer = player->position() - position;
  RaycastHit hit;
  if (SightRay::Cast(*physics_, position + math::kUp * 2.0f, toPlayer, math::Magnitude(toPlayer),
                     hit, mask)) {
    GameObject* seen = hit.gameObject();
    // Repeated in each step with the player in sight, so the destination follows the player and
    // the stuck test stays on hold.
    if (seen && seen->CompareTag("Player")) TargetPlayer();
  }
}

void VarnoScript::GetAngry(float value) {
  varnoAnger += angerRate * value;
}

void VarnoScript::Hear(Vec3 soundLocation, float priority) {
  // An equal priority passes, so the newer of two equal noises is followed.
  if (antiHearing || priority < currentPriority) return;
  SetDestination(soundLocation);
  currentPriority = priority;
}

void VarnoScript::ActivateAntiHearing(float t) {
  // Wandering drops the noise being followed, which deafness alone would not do.
  Wander();
  antiHearing = true;
  antiHearingTime = t;
  Log::Info("Varno is deaf for " + sn::ToText(t) + " s", ToText());
}

void VarnoScript::GoAway(float a) {
  varnoAnger = std::max(0.0f, varnoAnger - a);
  const Vec3 spot = GoAwaySpot();
  if (agent) {
    // When the agent refuses the warp, the transform is moved directly so the teacher still
    // leaves.
    if (!agent->Warp(spot)) transform().SetPosition(spot);
  } else {
    transform().SetPosition(spot);
  }
  // Replaces the destination held before the move, which could lead straight back to the player.
  Wander();
}

Vec3 VarnoScript::GoAwaySpot() {
  Vec3 candidate = transform().position();
  if (!player || !wanderer || !wanderTarget) return candidate;
  const Vec3 playerPosition = player->position();
  const float far = kGoAwayDistance * kGoAwayDistance;
  if (SquaredDistance(candidate, playerPosition) >= far) return candidate;

  // Look at the list first: without a location far enough the draw below would never end.
  const Ref<Transform>* farthest = nullptr;
  const Ref<Transform>* firstFar = nullptr;
  // Starts below any squared distance, so even a location exactly at the player's position counts
  // as usable.
  float farthestDistance = -1;
  for (const Ref<Transform>& location : wanderer->newLocation) {
    if (!location) continue;
    const float d = SquaredDistance(location->position(), playerPosition);
    if (d > farthestDistance) {
      farthestDistance = d;
      farthest = &location;
    }
    if (!firstFar && d >= far) firstFar = &location;
  }
  if (!farthest) return candidate;  // no usable location: stay (the selector logs the error)
  if (!firstFar) {
    Log::Warning("GoAway: no wander location is 30 units from the player; taking the farthest one",
                 ToText());
    return (*farthest)->position();
  }
  for (int draw = 0; draw < kGoAwayMaxDraws; ++draw) {
    // The draw shows up in wanderTarget, so the marker has to be read after this call.
    wanderer->GetNewTarget();
    candidate = wanderTarget->position();
    if (SquaredDistance(candidate, playerPosition) >= far) return candidate;
  }
  return (*firstFar)->position();
}

void VarnoScript::Wander() {
  if (wanderer) wanderer->GetNewTarget();
  if (wanderTarget) SetDestination(wanderTarget->position());
  coolDown = 1;
  currentPriority = 0;
}

void VarnoScript::TargetPlayer() {
  if (player) SetDestination(player->position());
  coolDown = 1;
  currentPriority = 0;
}

void VarnoScript::Move() {
  const Vec3 position = transform().position();
  // The cool-down must be below 0, not just used up to 0. The limit is a squared distance and
  // stands for about 0.00001 units. The test needs the old previous, which is overwritten further
  // down.
  if (coolDown < 0 && SquaredDistance(position, previous) < kStuckDistanceSquared) Wander();
  moveFrames = kMoveFrames;
  // With baseTime 3, an anger of 1 gives a pause of 2 seconds; from 2.5 upward it stays at 0.5.
  timeToMove = std::max(baseTime - varnoAnger, kMinimumPause);
  previous = position;
  if (varnoAudio && slap) varnoAudio->PlayOneShot(slap, 1.0f);
  if (varnoAnimator) varnoAnimator->SetTrigger("slap");
}

void VarnoScript::SetDestination(Vec3 target) {
  if (agent) agent->SetDestination(target);
}

}  // namespace sn
