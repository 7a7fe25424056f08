/*
 * Ends the game with a win when the player reaches an exit.
 */
#include "game/control/ExitTriggerScript.h"

#include "game/control/GameControllerScript.h"
#include "platform/physics/Collider.h"

namespace sn {

void ExitTriggerScript::Describe(TypeBuilder<ExitTriggerScript>& t) {
  t.Field("gc", &ExitTriggerScript::gc);
}

void ExitTriggerScript::OnTriggerEnter(Collider& other) {
  // Solid colliders are ignored, so only a trigger collider tagged "Player" can win.
  if (!other.isTrigger() || !gc) return;
  if (gc->notebooks >= kNotebooksToWin && other.CompareTag("Player")) engine().LoadScene("Results");
}

}  // namespace sn
