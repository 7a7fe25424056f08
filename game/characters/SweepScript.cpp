#include "game/characters/SweepScript.h"

#include "game/characters/AILocationSelectorScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"

namespace sn {

void SweepScript::Describe(TypeBuilder<SweepScript>& t) {
  t.Field("wanderTarget", &SweepScript::wanderTarget)
      .Field("wanderer", &SweepScript::wanderer)
      .Field("coolDown", &SweepScript::coolDown)
      .Field("waitTime", &SweepScript::waitTime)
      .Field("wanders", &SweepScript::wanders)
      .Field("active", &SweepScript::active)
      .Field("origin", &SweepScript::origin)
      .Field("aud_Sweep", &SweepScript::aud_Sweep)
      .Field("aud_Intro", &SweepScript::aud_Intro)
      .Field("agent", &SweepScript::agent)
      .Field("audioDevice", &SweepScript::audioDevice)
      .Field("t1", &SweepScript::t1)
      .Field("t2", &SweepScript::t2)
      .Field("motor", &SweepScript::motor)
      .Field("sweeperAnimator", &SweepScript::sweeperAnimator)
      .Message("Wander", &SweepScript::Wander)
      .Message("GoHome", &SweepScript::GoHome);
}

void SweepScript::Start() {
  agent = GetComponent<NavMeshAgent>();
  audioDevice = GetComponent<AudioSource>();
  origin = transform().position();
  heldAt_ = origin;
  waitTime = random().Range(t1, t2);
}

void SweepScript::Update() {
  const float dt = time().deltaTime();
  if (coolDown > 0) coolDown -= dt;
  if (waitTime > 0) {
    waitTime -= dt;
  } else if (!active) {
    active = true;
    wanders = 0;
    Wander();
    if (AudioSource* device = audioDevice.get(); device && aud_Intro)
      device->PlayOneShot(aud_Intro);
  }
  ShowMotion();
}

void SweepScript::FixedUpdate() {
  TrackProgress();
  // AtRest last: it may measure the rest of the path, the dearest of the tests.
  if (coolDown <= 0 && wanders < kWandersPerOuting && active && AtRest()) {
    Wander();
  } else if (wanders >= kWandersPerOuting) {
    GoHome();
  }
}

void SweepScript::OnTriggerEnter(Collider& other) {
  const GameObject& o = other.gameObject();
  if (!o.CompareTag("NPC") && !o.CompareTag("Player")) return;
  if (AudioSource* device = audioDevice.get(); device && aud_Sweep) device->PlayOneShot(aud_Sweep);
}

void SweepScript::Wander() {
  if (wanderer) wanderer->GetNewTargetHallway();
  if (agent && wanderTarget) agent->SetDestination(wanderTarget->position());
  coolDown = 1;
  wanders += 1;
}

void SweepScript::GoHome() {
  if (agent) agent->SetDestination(origin);
  waitTime = random().Range(t1, t2);
  wanders = 0;
  active = false;
}

bool SweepScript::AtRest() const {
  if (!agent) return true;
  // Held up in front of a shut swinging door, or at the end of a path that stops short of a
  // blocked target, the agent can report a speed while it stays put or rocks by a few
  // centimetres a step; it counts as come to rest all the same.
  if (glm::length(agent->velocity()) <= kRestSpeed || heldFor_ >= kHeldTime) return true;
  return agent->hasPath() && agent->RemainingDistanceAtMost(kArrived);
}

void SweepScript::TrackProgress() {
  const Vec3 position = transform().position();
  if (glm::length(Vec2(position.x - heldAt_.x, position.z - heldAt_.z)) > kHeldDistance) {
    heldAt_ = position;
    heldFor_ = 0;
  } else {
    heldFor_ += time().fixedDeltaTime();
  }
}

bool SweepScript::Moving() const {
  return agent && glm::length(agent->velocity()) > kRestSpeed;
}

void SweepScript::ShowMotion() {
  const bool moving = Moving();
  if (Animator* animator = sweeperAnimator.get()) animator->SetBool("moving", moving);
  // The motor keeps running through the short stops of an outing and on the way home.
  const bool running = active || moving;
  AudioSource* loop = motor.get();
  if (!loop) return;
  if (running && !loop->isPlaying()) {
    loop->Play();
  } else if (!running && loop->isPlaying()) {
    loop->Stop();
  }
}

}  // namespace sn
