/*
 * Passes load and show requests for one placement to the ad network service and logs what comes
 * back through the two listener interfaces. Awake must have chosen the placement before a request
 * is made, since LoadAd and ShowAd send `_adUnitId` as it stands. The first load normally comes
 * from AdsInitializer once the network is ready, and each show then requests the next one.
 */
#include "ads/InterstitialAd.h"

#include "platform/adsdk/AdNetwork.h"
#include "platform/core/BuildInfo.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace sn {

void InterstitialAd::Describe(TypeBuilder<InterstitialAd>& t) {
  t.Field("_iOsAdUnitId", &InterstitialAd::_iOsAdUnitId)
      .Field("_androidAdUnitId", &InterstitialAd::_androidAdUnitId)
      .State("_adUnitId", &InterstitialAd::adUnitId)
      .Message("LoadAd", &InterstitialAd::LoadAd)
      .Message("ShowAd", &InterstitialAd::ShowAd);
}

InterstitialAd* InterstitialAd::FindFirst(const Engine& engine) {
  return engine.FindObjectOfType<InterstitialAd>();
}

void InterstitialAd::Awake() {
  // The iPhone player gets the iOS unit and every other platform the Android one, the same split
  // AdsInitializer makes for the game id.
  _adUnitId = BuildInfo::Get().platform() == RuntimePlatform::IPhonePlayer ? _iOsAdUnitId
                                                                           : _androidAdUnitId;
}

// The service is looked up on each request and may be missing; the callers then do nothing beyond
// their log line.
AdNetwork* InterstitialAd::network() const {
  return engine().GetService<AdNetwork>();
}

void InterstitialAd::LoadAd() {
  Log::Info("Loading Ad: " + _adUnitId);
  if (AdNetwork* sdk = network()) sdk->Load(_adUnitId, this);
}

void InterstitialAd::ShowAd() {
  Log::Info("Showing Ad: " + _adUnitId);
  // Show is also called with a result callback elsewhere, so the cast states that the listener
  // form is meant.
  if (AdNetwork* sdk = network()) sdk->Show(_adUnitId, static_cast<AdShowListener*>(this));
  // The load follows the show request at once, without waiting for the ad to be closed.
  LoadAd();
}

void InterstitialAd::OnAdLoaded(const std::string& /*placementId*/) {
  Log::Info("OnOrvixAdsAdLoaded");
}

void InterstitialAd::OnAdFailedToLoad(const std::string& placementId, AdLoadError error,
                                      const std::string& message) {
  // Nothing is retried here: a new attempt needs another LoadAd or ShowAd call.
  Log::Info("Error loading Ad Unit: " + placementId + " - " + AdErrorName(error) + " - " + message);
}

void InterstitialAd::OnShowFailure(const std::string& placementId, AdShowError error,
                                   const std::string& message) {
  Log::Info("Error showing Ad Unit " + placementId + ": " + AdErrorName(error) + " - " + message);
}

void InterstitialAd::OnShowStart(const std::string& /*placementId*/) {
  Log::Info("OnOrvixAdsShowStart");
}

void InterstitialAd::OnShowClick(const std::string& /*placementId*/) {
  Log::Info("OnOrvixAdsShowClick");
}

// The completion state is ignored, so a skipped ad and a fully watched one leave the same line.
void InterstitialAd::OnShowComplete(const std::string& /*placementId*/,
                                    AdShowCompletionState /*state*/) {
  Log::Info("OnOrvixAdsShowComplete");
}

}  // namespace sn
