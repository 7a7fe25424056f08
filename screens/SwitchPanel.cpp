/*
 * One pointer press runs the whole sequence in a single call: panels first, then the ad request,
 * then the log line.
 */
#include "screens/SwitchPanel.h"

#include "ads/InterstitialAd.h"
#include "platform/core/Log.h"

namespace sn {

void SwitchPanel::Describe(TypeBuilder<SwitchPanel>& t) {
  t.Field("objectToActivate", &SwitchPanel::objectToActivate)
      .Field("objectToDeactivate", &SwitchPanel::objectToDeactivate)
      .Field("sec", &SwitchPanel::sec);
}

void SwitchPanel::OnPointerDown(const PointerEventData& /*event*/) {
  // Deactivation comes first, so if both fields name the same object it ends up active.
  if (objectToDeactivate) objectToDeactivate->SetActive(false);
  if (objectToActivate) objectToActivate->SetActive(true);
  if (InterstitialAd* ad = InterstitialAd::FindFirst(engine())) ad->ShowAd();
  Log::Info("Switch to game panel 1", ToText());
}

void SwitchPanel::OnPointerUp(const PointerEventData& /*event*/) {}

}  // namespace sn
