#pragma once
// ShowAdOnLoad: shows an ad through OrvixAdsHelper as soon as the ad network is initialised
// after its scene loads, checking every yieldTime seconds (scaled time). With enableTimeouts it
// gives up once strictly more than initTimeout seconds have passed. It starts nothing itself:
// the network must be started by OrvixAdsHelper or AdsInitializer.

#include <string>

#include "platform/scene/Component.h"

namespace sn {

class ShowAdOnLoad : public Component {
  SN_COMPONENT(ShowAdOnLoad, Component)

 public:
  static constexpr const char* kDefaultZoneName = "the default ad placement zone";

  std::string zoneId;
  bool enableTimeouts = true;
  float initTimeout = 15;  ///< seconds
  float showTimeout = 15;  ///< seconds; kept for the vendor's settings, not consulted
  float yieldTime = 0.5f;  ///< seconds between checks

  static void Describe(TypeBuilder<ShowAdOnLoad>& t);
  void Start() override;
  /// The time since scene load at which the wait began (or the ad was asked for).
  float startTime() const { return _startTime; }

 private:
  Routine WaitAndShow();
  float _startTime = 0;
};

}  // namespace sn
