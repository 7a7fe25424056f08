/*
 * Drives the girl from the physics step, which picks one of three states: standing aside during a
 * game, running at a player she sees, or wandering. Wander and TargetPlayer each set the agent's
 * destination and speed and restart coolDown, which Update runs down in frame time. That cooldown
 * decides when FixedUpdate may choose a new wander target. JumpRopeScript borrows her audio source
 * and clips, while the player's jumpRope flag tells her that a game is on.
 */
#include "game/characters/PlaytimeScript.h"

#include "game/characters/AILocationSelectorScript.h"
#include "game/characters/SightRay.h"
#include "game/player/PlayerScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/PhysicsWorld.h"

namespace sn {

void PlaytimeScript::Describe(TypeBuilder<PlaytimeScript>& t) {
  t.Field("playerSeen", &PlaytimeScript::playerSeen)
      .Field("audVal", &PlaytimeScript::audVal)
      .Field("player", &PlaytimeScript::player)
      .Field("ps", &PlaytimeScript::ps)
      .Field("wanderTarget", &PlaytimeScript::wanderTarget)
      .Field("wanderer", &PlaytimeScript::wanderer)
      .Field("coolDown", &PlaytimeScript::coolDown)
      .Field("playCool", &PlaytimeScript::playCool)
      .Field("playerSpotted", &PlaytimeScript::playerSpotted)
      .Field("jumpRopeStarted", &PlaytimeScript::jumpRopeStarted)
      .Field("agent", &PlaytimeScript::agent)
      .Field("aud_Numbers", &PlaytimeScript::aud_Numbers)
      .Field("aud_Random", &PlaytimeScript::aud_Random)
      .Field("aud_Oops", &PlaytimeScript::aud_Oops)
      .Field("aud_LetsPlay", &PlaytimeScript::aud_LetsPlay)
      .Field("aud_Congrats", &PlaytimeScript::aud_Congrats)
      .Field("aud_ReadyGo", &PlaytimeScript::aud_ReadyGo)
      .Field("audioDevice", &PlaytimeScript::audioDevice)
      .Field("mask", &PlaytimeScript::mask)
      .Field("sightHeight", &PlaytimeScript::sightHeight)
      .Message("Wander", &PlaytimeScript::Wander)
      .Message("TargetPlayer", &PlaytimeScript::TargetPlayer);
}

void PlaytimeScript::Start() {
  agent = GetComponent<NavMeshAgent>();
  audioDevice = GetComponent<AudioSource>();
  Wander();
}

void PlaytimeScript::Update() {
  const float dt = time().deltaTime();
  if (coolDown > 0) coolDown -= dt;
  if (playCool > 0) playCool -= dt;
}

void PlaytimeScript::FixedUpdate() {
  const PlayerScript* script = ps.get();
  if (script && script->jumpRope) {
    // jumpRopeStarted still holds the previous step's state here, so she moves aside once per game
    // rather than on each step.
    if (!jumpRopeStarted) StepAside();
    jumpRopeStarted = true;
    // Wander or TargetPlayer sets the speed again after the game. Standing still is itself enough
    // to bring on Wander once coolDown is over.
    if (agent) agent->speed = 0;
    playCool = kPlayCool;  // held for as long as the game runs
    return;
  }
  const NavMeshAgent* legs = agent.get();
  if (SeesPlayer()) {
    playerSeen = true;
    TargetPlayer();
  } else if (playerSeen && coolDown <= 0) {
    playerSeen = false;
    Wander();
  } else if (legs && math::Magnitude(legs->velocity()) <= 1 && coolDown <= 0) {
    Wander();
  }
  jumpRopeStarted = false;
}

bool PlaytimeScript::SeesPlayer() const {
  if (!player || playCool > 0) return false;
  PhysicsWorld* physics = engine().GetService<PhysicsWorld>();
  if (!physics) return false;
  const Vec3 eye = transform().position() + math::kUp * sightHeight;
  const Vec3 target = player->position() + math::kUp * sightHeight;
  // Range is measured between the two positions; raising both ends of the ray by sightHeight does
  // not change the distance.
  if (math::Distance(transform().position(), player->position()) > kSightRange) return false;
  RaycastHit hit;
  if (!SightRay::Cast(*physics, eye, target - eye, math::Distance(eye, target), hit, mask)) {
    return false;
  }
  // The nearest thing hit decides: a wall in between is found first and hides the player.
  const GameObject* seen = hit.gameObject();
  return seen && seen->CompareTag("Player");
}

void PlaytimeScript::StepAside() {
  const Vec3 spot = OutOfTheWaySpot();
  // Without an agent, or when the agent refuses the warp, the transform is moved directly.
  if (!agent || !agent->Warp(spot)) transform().SetPosition(spot);
}

Vec3 PlaytimeScript::OutOfTheWaySpot() const {
  const Vec3 here = transform().position();
  if (player && wanderer) {
    const Vec3 playerAt = player->position();
    // Takes the first location in list order that is far enough away, not the nearest or the
    // farthest one.
    for (const Ref<Transform>& location : wanderer->newLocation) {
      if (location && math::Distance(location->position(), playerAt) >= kOutOfTheWay) {
        return location->position();
      }
    }
  }
  return here - transform().forward() * kOutOfTheWay;
}

void PlaytimeScript::Wander() {
  if (wanderer) wanderer->GetNewTarget();
  if (agent) {
    if (wanderTarget) agent->SetDestination(wanderTarget->position());
    agent->speed = kWanderSpeed;
  }
  // Lets the invitation play again at the next sighting.
  playerSpotted = false;
  audVal = random().RandomInteger(0, 1);
  AudioSource* voice = Voice();
  // A line already playing is left to finish; audVal has changed even when nothing is played.
  if (voice && !voice->isPlaying() && audVal < static_cast<int>(aud_Random.size())) {
    PlayOnce(aud_Random[static_cast<size_t>(audVal)]);
  }
  // Gives the agent a second to pick up speed; otherwise the next physics step could find her slow
  // and choose another target.
  coolDown = 1;
}

void PlaytimeScript::TargetPlayer() {
  if (agent) {
    if (player) agent->SetDestination(player->position());
    agent->speed = kChaseSpeed;
  }
  // Renewed on each physics step that sees the player, so it starts to run out only when sight is
  // lost.
  coolDown = 0.2f;
  if (!playerSpotted) {
    playerSpotted = true;
    PlayOnce(aud_LetsPlay);
  }
}

AudioSource* PlaytimeScript::Voice() {
  // Looked up on demand because the jump-rope game may ask for the voice before Start has run.
  if (!audioDevice) audioDevice = GetComponent<AudioSource>();
  return audioDevice.get();
}

void PlaytimeScript::PlayOnce(const AssetRef<AudioClip>& clip) {
  AudioSource* voice = Voice();
  if (voice && clip) voice->PlayOneShot(clip, 1.0f);
}

}  // namespace sn
