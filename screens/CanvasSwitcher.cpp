/*
 * Swaps two canvases through one routine that Start launches and that runs once.
 */
#include "screens/CanvasSwitcher.h"

#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"

namespace sn {

void CanvasSwitcher::Describe(TypeBuilder<CanvasSwitcher>& t) {
  t.Field("canvas1", &CanvasSwitcher::canvas1).Field("canvas2", &CanvasSwitcher::canvas2);
}

void CanvasSwitcher::Start() {
  StartRoutine(SwitchCanvasAfterDelay(kDelay));
}

Routine CanvasSwitcher::SwitchCanvasAfterDelay(float delay) {
  co_await NextFrame{};
  if (!canvas1 || !canvas2) {
    Log::Error("Canvases not assigned in the inspector!", ToText());
    co_return;
  }
  co_await WaitSeconds{delay};
  // Each reference is tested again because it may have changed during the wait; a missing one
  // skips only its own step.
  if (canvas1) canvas1->gameObject().SetActive(false);
  if (canvas2) canvas2->gameObject().SetActive(true);
}

}  // namespace sn
