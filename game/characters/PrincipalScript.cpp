/*
 * Moves the principal between patrol, chase and detention. FixedUpdate tests sight and steers,
 * while Update times the sighting in frame time and sets angry. From then on each physics step
 * heads for the player, with no further sight test, until trigger contact outside the office leads
 * to SendToDetention. That call clears angry, stops the agent and starts a rest, and Wander sets
 * him walking again. coolDown and inOffice are shared by all these steps and hold back new targets
 * and new sightings.
 */
#include "game/characters/PrincipalScript.h"

#include <algorithm>

#include "game/characters/AILocationSelectorScript.h"
#include "game/characters/AudioQueueScript.h"
#include "game/characters/SightRay.h"
#include "game/characters/VarnoScript.h"
#include "game/doors/DoorScript.h"
#include "game/player/PlayerScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Animator.h"

namespace sn {

namespace {
// The whistle comes with one wander target in ten.
constexpr float kWhistleDraw = 10;
constexpr float kWhistleAtMost = 1;
// The lock time used when the scene gives no lengths at all.
constexpr int kFallbackLockTime = 15;
}  // namespace

void PrincipalScript::Describe(TypeBuilder<PrincipalScript>& t) {
  using P = PrincipalScript;
  t.Field("seesRuleBreak", &P::seesRuleBreak)
      .Field("player", &P::player)
      .Field("playerScript", &P::playerScript)
      .Field("varnoScript", &P::varnoScript)
      .Field("wanderTarget", &P::wanderTarget)
      .Field("wanderer", &P::wanderer)
      .Field("officeDoor", &P::officeDoor)
      .Field("coolDown", &P::coolDown)
      .Field("timeSeenRuleBreak", &P::timeSeenRuleBreak)
      .Field("angry", &P::angry)
      .Field("inOffice", &P::inOffice)
      .Field("detentions", &P::detentions)
      .Field("lockTime", &P::lockTime)
      .Field("audTimes", &P::audTimes)
      .Field("audScolds", &P::audScolds)
      .Field("audDetention", &P::audDetention)
      .Field("audNoDrinking", &P::audNoDrinking)
      .Field("audNoEating", &P::audNoEating)
      .Field("audNoFaculty", &P::audNoFaculty)
      .Field("audNoRunning", &P::audNoRunning)
      .Field("audNoEscaping", &P::audNoEscaping)
      .Field("aud_Whistle", &P::aud_Whistle)
      .Field("aud_Delay", &P::aud_Delay)
      .Field("agent", &P::agent)
      .Field("audioQueue", &P::audioQueue)
      .Field("quietAudioDevice", &P::quietAudioDevice)
      .Field("mask", &P::mask)
      .Field("sightHeight", &P::sightHeight)
      .Field("principalSpot", &P::principalSpot)
      .Field("playerSpot", &P::playerSpot)
      .Field("animator", &P::animator)
      .Message("Wander", &P::Wander)
      .Message("TargetPlayer", &P::TargetPlayer)
      .Message("CorrectPlayer", &P::CorrectPlayer);
}

void PrincipalScript::Start() {
  agent = GetComponent<NavMeshAgent>();
  audioQueue = GetComponent<AudioQueueScript>();
}

void PrincipalScript::Update() {
  const float dt = time().deltaTime();
  if (seesRuleBreak) {
    // The flag comes from the latest physics step, so the same value may be counted over several
    // frames. At 0.125 seconds a frame he turns angry on the fourth; one frame that finds the flag
    // false starts the time again.
    timeSeenRuleBreak += dt;
    if (!angry && timeSeenRuleBreak >= kSightSeconds) {
      // Cleared by hand because FixedUpdate returns early while he is angry and would leave the
      // flag set, and the time would go on adding up.
      seesRuleBreak = false;
      angry = true;
      timeSeenRuleBreak = 0;
      TargetPlayer();
      CorrectPlayer();
    }
  } else {
    timeSeenRuleBreak = 0;
  }
  if (coolDown > 0) coolDown -= dt;
  if (Animator* figure = animator.get()) {
    const NavMeshAgent* a = agent.get();
    // Without an agent he is shown as standing.
    figure->SetBool("walking", a && glm::length(a->velocity()) > kSlowSpeed);
    figure->SetBool("angry", angry);
  }
}

void PrincipalScript::FixedUpdate() {
  if (angry) {
    TargetPlayer();
    return;
  }
  seesRuleBreak = SeesRuleBreak();
  // While he watches a rule break he takes no new wander target but keeps walking to the one he
  // has.
  if (seesRuleBreak) return;
  const NavMeshAgent* a = agent.get();
  if (a && glm::length(a->velocity()) <= kSlowSpeed && coolDown <= 0) Wander();
}

bool PrincipalScript::SeesRuleBreak() const {
  const PlayerScript* guilty = playerScript.get();
  // The cheap tests come first, so a ray is cast only for a guilty player, and not while he is in
  // the office or already chasing.
  if (!player || !guilty || guilty->guilt <= 0 || inOffice || angry) return false;
  PhysicsWorld* physics = engine().GetService<PhysicsWorld>();
  if (!physics) return false;
  const Vec3 position = transform().position();
  const Vec3 toPlayer = player->position() - position;
  RaycastHit hit;
  // Only the start is raised. The direction is taken between the two positions, so the ray runs
  // parallel to the line joining them and is as long as their distance; there is no other limit on
  // range.
  if (!SightRay::Cast(*physics, position + math::kUp * sightHeight, toPlayer,
                      math::Magnitude(toPlayer), hit, mask)) {
    return false;
  }
  const GameObject* seen = hit.gameObject();
  return seen && seen->CompareTag("Player");
}

void PrincipalScript::TargetPlayer() {
  if (agent && player) agent->SetDestination(player->position());
  // Renewed on every step of a chase, so no wander target is due for a second after the last call.
  coolDown = 1;
}

void PrincipalScript::Wander() {
  if (wanderer) wanderer->GetNewTarget();
  if (NavMeshAgent* a = agent.get()) {
    if (wanderTarget) a->SetDestination(wanderTarget->position());
    // Undoes the stop made by SendToDetention; without this he would stay at his office spot with
    // a destination set.
    if (a->isStopped()) a->SetStopped(false);
  }
  coolDown = 1;
  if (engine().random().Range(0, kWhistleDraw) <= kWhistleAtMost && quietAudioDevice &&
      aud_Whistle) {
    quietAudioDevice->PlayOneShot(aud_Whistle);
  }
}

// The pointers refer to this component's own fields, so they must not outlive it. Queue accepts
// the null returned for an unknown type.
const AssetRef<AudioClip>* PrincipalScript::RuleLine(const std::string& guiltType) const {
  if (guiltType == "faculty") return &audNoFaculty;
  if (guiltType == "running") return &audNoRunning;
  if (guiltType == "food") return &audNoEating;
  if (guiltType == "drink") return &audNoDrinking;
  if (guiltType == "escape") return &audNoEscaping;
  return nullptr;
}

void PrincipalScript::CorrectPlayer() {
  // Drops announcements still waiting so that the rule line does not come after them. This happens
  // even when the rule has no line.
  if (AudioQueueScript* queue = audioQueue.get()) queue->ClearAudioQueue();
  const std::string rule = playerScript ? playerScript->guiltType : std::string();
  Log::Info("Principal: saw the player break the rule '" + rule + "'", ToText());
  Queue(RuleLine(rule));
}

void PrincipalScript::Queue(const AssetRef<AudioClip>* clip) {
  // A line the scene leaves out (or that did not load) is skipped, not queued as silence.
  if (AudioQueueScript* queue = audioQueue.get(); queue && clip && *clip) queue->QueueAudio(*clip);
}

int PrincipalScript::DetentionIndex() const {
  // The count is a scene field and may hold any number; clamping keeps a negative one from
  // becoming a huge index.
  return std::clamp(detentions, 0, kMaxDetentions);
}

int PrincipalScript::NextLockTime() const {
  if (lockTime.empty()) return kFallbackLockTime;
  const size_t last = lockTime.size() - 1;
  // With the default list, counts 0, 2 and 4 give 15, 45 and 99 seconds. A shorter list repeats
  // its last entry: with {20, 40} a count of 3 gives 40.
  return lockTime[std::min(static_cast<size_t>(DetentionIndex()), last)];
}

void PrincipalScript::OnTriggerStay(Collider& other) {
  GameObject& o = other.gameObject();
  // Set on every step of contact, so it is also right when he starts inside the volume. It is
  // tested below in the same call, so the order of these two lines matters.
  if (o.name() == "Office Trigger") inOffice = true;
  if (angry && o.CompareTag("Player") && !inOffice) SendToDetention();
}

void PrincipalScript::OnTriggerExit(Collider& other) {
  if (other.gameObject().name() == "Office Trigger") inOffice = false;
}

void PrincipalScript::SendToDetention() {
  // Set here rather than left to the trigger callback, so that no rule break is seen between the
  // move and the next contact with the office volume.
  inOffice = true;
  if (NavMeshAgent* a = agent.get()) {
    if (!a->Warp(principalSpot)) transform().SetPosition(principalSpot);
    // Holds him at the spot through the rest set below. Being still, he then meets the speed test
    // in FixedUpdate, which calls Wander.
    a->SetStopped(true);
  } else {
    transform().SetPosition(principalSpot);
  }
  if (player) {
    player->SetPosition(playerSpot);
    // Height is left out so that the player turns only sideways, even if the spots differ in
    // height. The default spots give (0, 0, -2), a view along negative z.
    const Vec3 toPrincipal{principalSpot.x - playerSpot.x, 0, principalSpot.z - playerSpot.z};
    // Two spots at the same place give no direction, and normalizing a zero vector would yield
    // NaN; the player then keeps the old rotation.
    if (glm::length(toPrincipal) > 0) {
      const Quat facing = math::LookRotation(glm::normalize(toPrincipal));
      player->SetRotation(facing);
      // The player applies its own yaw every physics step; without this the turn is undone.
      if (PlayerScript* p = playerScript.get()) p->playerRotation = facing;
    }
  }

  // Index and seconds are both read before the count goes up at the end, so the spoken time and
  // the lock belong to the same detention: the third uses entry 2 of each list.
  const size_t index = static_cast<size_t>(DetentionIndex());
  const int seconds = NextLockTime();
  Queue(&aud_Delay);
  Queue(index < audTimes.size() ? &audTimes[index] : nullptr);
  Queue(&audDetention);
  const int scold = engine().random().RandomInteger(0, 2);
  // A scold list that is too short gives null, and Queue leaves the line out.
  Queue(static_cast<size_t>(scold) < audScolds.size() ? &audScolds[static_cast<size_t>(scold)]
                                                      : nullptr);
  if (DoorScript* door = officeDoor.get()) door->LockDoor(static_cast<float>(seconds));
  if (VarnoScript* varno = varnoScript.get()) {
    // His position is read after the move, so the noise comes from the office spot and not from
    // where he caught the player.
    varno->Hear(transform().position(), kDetentionNoise);
  }
  Log::Info("Principal: detention, " + std::to_string(seconds) + " s in the office", ToText());
  coolDown = kRestSeconds;
  angry = false;
  // Stops at 4, so the fifth and later detentions all use entry 4.
  detentions = std::min(DetentionIndex() + 1, kMaxDetentions);
}

}  // namespace sn
