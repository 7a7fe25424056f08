#include "screens/LoadingPanel.h"

namespace sn {

void LoadingPanel::Describe(TypeBuilder<LoadingPanel>& t) {
  t.Field("objectToActivate", &LoadingPanel::objectToActivate)
      .Field("objectToDeactivate", &LoadingPanel::objectToDeactivate)
      .Field("sec", &LoadingPanel::sec);
}

void LoadingPanel::Start() {
  StartRoutine(SwitchAfterDelay());
}

Routine LoadingPanel::SwitchAfterDelay() {
  co_await WaitSeconds{sec};
  // The panel often carries this component itself; the routine still runs to its end.
  if (objectToDeactivate) objectToDeactivate->SetActive(false);
  if (objectToActivate) objectToActivate->SetActive(true);
}

}  // namespace sn
