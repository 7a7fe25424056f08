/*
 * Handles both messages through SetAll, which collects the renderers afresh on each call, so
 * children added since the last call are covered too.
 */
#include "util/RenderersEnables.h"

#include "platform/render/Renderer.h"

namespace sn {

void RenderersEnables::Describe(TypeBuilder<RenderersEnables>& t) {
  t.Message("Enable", &RenderersEnables::Enable).Message("Disable", &RenderersEnables::Disable);
}

void RenderersEnables::Enable() {
  SetAll(true);
}
void RenderersEnables::Disable() {
  SetAll(false);
}

void RenderersEnables::SetAll(bool enabled) {
  for (Renderer* r : gameObject().GetComponentsInChildren<Renderer>())
    r->SetEnabled(enabled);
}

}  // namespace sn
