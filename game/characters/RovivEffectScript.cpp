/*
 * Overrides a character's navigation velocity while something pushes it. Trigger contacts call
 * Push, which stores a velocity and restarts a countdown; Update applies that velocity each frame
 * and runs the countdown down.
 */
#include "game/characters/RovivEffectScript.h"

#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace sn {

void RovivEffectScript::Describe(TypeBuilder<RovivEffectScript>& t) {
  t.Field("agent", &RovivEffectScript::agent)
      .Field("otherVelocity", &RovivEffectScript::otherVelocity)
      .Field("inRoviv", &RovivEffectScript::inRoviv)
      .Field("failSave", &RovivEffectScript::failSave)
      .Field("cloudThisStep", &RovivEffectScript::cloudThisStep);
}

void RovivEffectScript::Push(Vec3 velocity) {
  inRoviv = true;
  otherVelocity = velocity;
  failSave = kFailSave;
}

Vec3 RovivEffectScript::SweptVelocity(Vec3 sweeperVelocity, Vec3 ownForward, float ownSpeed) {
  return sweeperVelocity + ownForward * ownSpeed * kOwnDrift;
}

void RovivEffectScript::Start() {
  agent = GetComponent<NavMeshAgent>();
}

void RovivEffectScript::Update() {
  // The velocity goes out before the countdown is tested, so the frame that finds failSave used up
  // still pushes once more.
  if (inRoviv && agent) agent->SetVelocity(otherVelocity);
  if (failSave > 0) {
    failSave -= time().deltaTime();
  } else {
    inRoviv = false;
  }
}

void RovivEffectScript::FixedUpdate() {
  // Runs before the step's contacts are delivered.
  cloudThisStep = false;
}

void RovivEffectScript::OnTriggerStay(Collider& other) {
  if (other.gameObject().CompareTag("ROVIV")) {
    // A cloud without a body has no velocity to give.
    if (const Rigidbody* body = other.attachedRigidbody()) {
      // A cloud overwrites whatever the sweeper set earlier in this step; a sweeper contact that
      // comes later is stopped by cloudThisStep.
      Push(body->velocity());
      cloudThisStep = true;
    }
  } else if (other.gameObject().name() == "Vodoz Erori" && !cloudThisStep) {
    const NavMeshAgent* sweeper = other.gameObject().GetComponent<NavMeshAgent>();
    // An agent speed of 10 leaves 1 unit per second of own drift; without an agent it is 0.
    const float ownSpeed = agent ? agent->speed : 0.0f;
    Push(SweptVelocity(sweeper ? sweeper->velocity() : Vec3(0), transform().forward(), ownSpeed));
  }
}

void RovivEffectScript::OnTriggerExit(Collider& /*other*/) {
  inRoviv = false;
}

}  // namespace sn
