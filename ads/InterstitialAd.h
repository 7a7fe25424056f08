#pragma once
// InterstitialAd: loads and shows one full-screen interstitial placement, the iOS or the
// Android unit by platform. ShowAd never checks readiness: it always asks the network to show
// and then to load the next ad, so a show without a loaded ad comes back as a show failure (only
// logged) and leaves a load running. Every callback only writes its log line.
//
// Every in-game ad trigger calls ShowAd on FindFirst(engine); none found means no ad.

#include <string>

#include "platform/adsdk/AdLoadListener.h"
#include "platform/adsdk/AdShowListener.h"
#include "platform/scene/Component.h"

namespace sn {

class AdNetwork;

class InterstitialAd : public Component, public AdLoadListener, public AdShowListener {
  SN_COMPONENT(InterstitialAd, Component)

 public:
  std::string _iOsAdUnitId = "Interstitial_iOS";
  std::string _androidAdUnitId = "Interstitial_Android";

  static void Describe(TypeBuilder<InterstitialAd>& t);
  /// The first enabled InterstitialAd on an active object of the loaded scenes, or nullptr.
  static InterstitialAd* FindFirst(const Engine& engine);

  void Awake() override;
  void LoadAd();
  void ShowAd();
  /// The placement chosen at creation.
  std::string adUnitId() const { return _adUnitId; }

  void OnAdLoaded(const std::string& placementId) override;
  void OnAdFailedToLoad(const std::string& placementId, AdLoadError error,
                        const std::string& message) override;
  void OnShowFailure(const std::string& placementId, AdShowError error,
                     const std::string& message) override;
  void OnShowStart(const std::string& placementId) override;
  void OnShowClick(const std::string& placementId) override;
  void OnShowComplete(const std::string& placementId, AdShowCompletionState state) override;

 private:
  AdNetwork* network() const;
  std::string _adUnitId;
};

}  // namespace sn
