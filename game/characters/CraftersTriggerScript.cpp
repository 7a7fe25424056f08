/*
 * Steers the crafters from a trigger volume. A player collider coming in sends them to goTarget;
 * one going out sends them to fleeTarget as a flight, which also shows them for a while.
 */
#include "game/characters/CraftersTriggerScript.h"

#include "game/characters/CraftersScript.h"
#include "platform/physics/Collider.h"

namespace sn {

void CraftersTriggerScript::Describe(TypeBuilder<CraftersTriggerScript>& t) {
  t.Field("goTarget", &CraftersTriggerScript::goTarget)
      .Field("fleeTarget", &CraftersTriggerScript::fleeTarget)
      .Field("crafters", &CraftersTriggerScript::crafters);
}

void CraftersTriggerScript::OnTriggerEnter(Collider& other) {
  if (other.gameObject().CompareTag("Player")) Send(goTarget, false);
}

void CraftersTriggerScript::OnTriggerExit(Collider& other) {
  if (other.gameObject().CompareTag("Player")) Send(fleeTarget, true);
}

void CraftersTriggerScript::Send(const Ref<Transform>& target, bool flee) {
  // The target's position is read at this moment, so moving it later does not redirect them.
  if (CraftersScript* c = crafters.get(); c && target) c->GiveLocation(target->position(), flee);
}

}  // namespace sn
