#pragma once
// InGameManualAds: timed interstitials. 15 s after its scene starts, and every 30 s after
// that (counted from when the panel went up), it shows `loadingAdsPanel` for 3 s, then hides it
// and asks the scene's interstitial ad for a show. All of it counts scaled time, so it stands
// still while the game is paused. `adsLoaded` follows a simulated 5-second load; nothing reads it.

#include "platform/scene/Component.h"

namespace sn {

class InGameManualAds : public Component {
  SN_COMPONENT(InGameManualAds, Component)

 public:
  static constexpr float kFirstDelay = 15;
  static constexpr float kPeriod = 30;
  static constexpr float kPanelSeconds = 3;
  static constexpr float kLoadSeconds = 5;

  Ref<GameObject> loadingAdsPanel;
  bool adsLoaded = false;
  float timer = 0;
  bool firstRun = true;

  static void Describe(TypeBuilder<InGameManualAds>& t);

  void Start() override;
  void Update() override;

 private:
  void LoadAd();
  void OnAdLoaded();
  void ShowLoadingPanel();
  void DisableLoadingPanelAndShowAd();
};

}  // namespace sn
