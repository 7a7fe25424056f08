/*
 * Renews the player's "faculty" guilt from the trigger callback, with no timer of its own.
 */
#include "game/characters/FacultyTriggerScript.h"

#include "game/player/PlayerScript.h"
#include "platform/physics/BoxCollider.h"

namespace sn {

void FacultyTriggerScript::Describe(TypeBuilder<FacultyTriggerScript>& t) {
  t.Field("ps", &FacultyTriggerScript::ps).Field("hitBox", &FacultyTriggerScript::hitBox);
}

void FacultyTriggerScript::Start() {
  hitBox = GetComponent<BoxCollider>();
}

void FacultyTriggerScript::OnTriggerStay(Collider& other) {
  PlayerScript* player = ps.get();
  // Equality counts too, so a guilt of exactly 1 from another rule is replaced, while 1.5 is left
  // alone.
  if (player && other.gameObject().CompareTag("Player") && player->guilt <= kGuilt) {
    player->ResetGuilt("faculty", kGuilt);
  }
}

}  // namespace sn
