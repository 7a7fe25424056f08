/*
 * Turns a trigger entering the volume into a counted exit and a lowered wall, provided the
 * controller is in finale mode.
 */
#include "game/control/NearExitTriggerScript.h"

#include "game/control/EntranceScript.h"
#include "game/control/GameControllerScript.h"
#include "platform/core/Log.h"
#include "platform/core/TextForm.h"
#include "platform/physics/Collider.h"

namespace sn {

void NearExitTriggerScript::Describe(TypeBuilder<NearExitTriggerScript>& t) {
  t.Field("gc", &NearExitTriggerScript::gc).Field("es", &NearExitTriggerScript::es);
}

void NearExitTriggerScript::OnTriggerEnter(Collider& other) {
  // The controller must be present from here on, because the log line already reads its fields.
  if (!other.isTrigger() || !gc) return;
  Log::Info("Trigger " + other.ToText() + " " + other.tag() + " " + sn::ToText(gc->exitsReached) +
            " " + sn::ToText(gc->finaleMode));
  // The count is tested before this exit is added: at 2 the third exit still counts, at 3 nothing
  // more happens.
  if (gc->finaleMode && gc->exitsReached < kMaxExits && other.CompareTag("Player")) {
    gc->ExitReached();
    if (es) es->Lower();
  }
}

}  // namespace sn
