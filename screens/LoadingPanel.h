#pragma once
// LoadingPanel: shows a "loading" panel for a while, then swaps it for the real one. Before its
// first frame it starts one routine that waits `sec` seconds of scaled time (so it stands still
// at time scale 0), deactivates `objectToDeactivate`, then activates `objectToActivate`. The
// switch happens once and is not undone; a missing object skips only its own step.

#include "platform/scene/Engine.h"

namespace sn {

class LoadingPanel : public Component {
  SN_COMPONENT(LoadingPanel, Component)

 public:
  Ref<GameObject> objectToActivate;
  Ref<GameObject> objectToDeactivate;
  float sec = 10;  ///< scaled seconds before the switch

  static void Describe(TypeBuilder<LoadingPanel>& t);

  void Start() override;

 private:
  Routine SwitchAfterDelay();
};

}  // namespace sn
