/*
 * Picks the game id for the running platform and hands it to the ad network service with this
 * component as listener. Control comes back through one of the two listener calls: completion asks
 * the first InterstitialAd for a load, failure writes a log line.
 */
#include "ads/AdsInitializer.h"

#include "ads/InterstitialAd.h"
#include "platform/adsdk/AdNetwork.h"
#include "platform/core/BuildInfo.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace sn {

void AdsInitializer::Describe(TypeBuilder<AdsInitializer>& t) {
  t.Field("_iOSGameId", &AdsInitializer::_iOSGameId)
      .Field("_androidGameId", &AdsInitializer::_androidGameId)
      .Field("_testMode", &AdsInitializer::_testMode)
      .State("_gameId", &AdsInitializer::gameId)
      .Message("InitializeAds", &AdsInitializer::InitializeAds);
}

void AdsInitializer::Awake() {
  InitializeAds();
}

void AdsInitializer::InitializeAds() {
  // The choice is iPhone player or not, so a run on neither phone platform, such as a desktop one,
  // takes the Android id.
  _gameId =
      BuildInfo::Get().platform() == RuntimePlatform::IPhonePlayer ? _iOSGameId : _androidGameId;
  if (AdNetwork* sdk = engine().GetService<AdNetwork>()) sdk->Initialize(_gameId, _testMode, this);
}

void AdsInitializer::OnInitializationComplete() {
  Log::Info("Orvix Ads initialization complete.");
  // The ad is looked up when the network answers, not in Awake; if none is found, nothing is
  // loaded here.
  if (InterstitialAd* ad = InterstitialAd::FindFirst(engine())) ad->LoadAd();
}

void AdsInitializer::OnInitializationFailed(AdInitializationError error,
                                            const std::string& message) {
  Log::Info(std::string("Orvix Ads Initialization Failed: ") + AdErrorName(error) + " - " +
            message);
}

}  // namespace sn
