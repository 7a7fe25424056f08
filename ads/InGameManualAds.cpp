/*
 * Runs a repeating cycle on one accumulated timer: Update raises the panel, and a delayed call
 * lowers it and triggers the interstitial. A second delayed call drives the `adsLoaded` flag and
 * is restarted after each show.
 */
#include "ads/InGameManualAds.h"

#include "ads/InterstitialAd.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace sn {

void InGameManualAds::Describe(TypeBuilder<InGameManualAds>& t) {
  t.Field("loadingAdsPanel", &InGameManualAds::loadingAdsPanel)
      .Field("adsLoaded", &InGameManualAds::adsLoaded)
      .Field("timer", &InGameManualAds::timer)
      .Field("firstRun", &InGameManualAds::firstRun);
}

void InGameManualAds::Start() {
  LoadAd();
}

void InGameManualAds::LoadAd() {
  Invoke([this] { OnAdLoaded(); }, kLoadSeconds);
}

void InGameManualAds::OnAdLoaded() {
  adsLoaded = true;
}

void InGameManualAds::Update() {
  timer += time().deltaTime();
  if (timer < (firstRun ? kFirstDelay : kPeriod)) return;
  // The timer restarts from 0, so the overshoot of the last frame is dropped: reaching 15.02 s
  // does not shorten the next wait.
  timer = 0;
  firstRun = false;
  ShowLoadingPanel();
}

void InGameManualAds::ShowLoadingPanel() {
  Log::Error("SHOW PANELLL", ToText());
  if (loadingAdsPanel) loadingAdsPanel->SetActive(true);
  // The panel time must stay below kPeriod, so that one panel is down before the next goes up.
  Invoke([this] { DisableLoadingPanelAndShowAd(); }, kPanelSeconds);
}

void InGameManualAds::DisableLoadingPanelAndShowAd() {
  if (loadingAdsPanel) loadingAdsPanel->SetActive(false);
  if (InterstitialAd* ad = InterstitialAd::FindFirst(engine())) ad->ShowAd();
  adsLoaded = false;
  // This restarts only the simulated load; the real one is requested inside
  // InterstitialAd::ShowAd.
  LoadAd();
}

}  // namespace sn
