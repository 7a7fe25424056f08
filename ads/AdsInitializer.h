#pragma once
// AdsInitializer: starts the ad network at creation with the platform's game id and this
// component as listener. When the network is ready it loads the first interstitial of the loaded
// scenes; a failure is only logged (no retry).

#include <string>

#include "platform/adsdk/AdInitializationListener.h"
#include "platform/scene/Component.h"

namespace sn {

class AdsInitializer : public Component, public AdInitializationListener {
  SN_COMPONENT(AdsInitializer, Component)

 public:
  // The publisher account's game ids; scenes may set others.
  std::string _iOSGameId = "5297471";
  std::string _androidGameId = "5297470";
  bool _testMode = false;

  static void Describe(TypeBuilder<AdsInitializer>& t);

  void Awake() override;
  void InitializeAds();
  /// The game id chosen by the last InitializeAds.
  std::string gameId() const { return _gameId; }

  void OnInitializationComplete() override;
  void OnInitializationFailed(AdInitializationError error, const std::string& message) override;

 private:
  std::string _gameId;
};

}  // namespace sn
