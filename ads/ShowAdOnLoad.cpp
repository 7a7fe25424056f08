/*
 * Runs a routine from Start that polls the ad network until it is initialised, asks for one ad and
 * ends. It also ends without an ad when the network is unsupported or the timeout passes.
 */
#include "ads/ShowAdOnLoad.h"

#include "ads/OrvixAdsHelper.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace sn {

void ShowAdOnLoad::Describe(TypeBuilder<ShowAdOnLoad>& t) {
  t.Field("zoneId", &ShowAdOnLoad::zoneId)
      .Field("enableTimeouts", &ShowAdOnLoad::enableTimeouts)
      .Field("initTimeout", &ShowAdOnLoad::initTimeout)
      .Field("showTimeout", &ShowAdOnLoad::showTimeout)
      .Field("yieldTime", &ShowAdOnLoad::yieldTime)
      .State("_startTime", &ShowAdOnLoad::startTime);
}

void ShowAdOnLoad::Start() {
  StartRoutine(WaitAndShow());
}

Routine ShowAdOnLoad::WaitAndShow() {
  if (!OrvixAdsHelper::isSupported(engine())) co_return;
  // The readable name is for the log lines only; ShowAd is given zoneId as it stands, even when
  // empty.
  const std::string zoneName = zoneId.empty() ? kDefaultZoneName : zoneId;
  _startTime = static_cast<float>(time().timeSinceLevelLoad());
  while (true) {
    // Initialisation is tested before the timeout, so a network that became ready during the last
    // wait still gets its ad.
    if (OrvixAdsHelper::isInitialized(engine())) {
      Log::Info("Orvix Ads has finished initializing. Waiting for ads to be ready...");
      _startTime = static_cast<float>(time().timeSinceLevelLoad());
      Log::Info("Ads for " + zoneName + " are available and ready. Showing ad now...");
      OrvixAdsHelper::ShowAd(engine(), zoneId);
      co_return;
    }
    // With the defaults of 15 and 0.5, a check at exactly 15 seconds goes on waiting and the next
    // one, at about 15.5, gives up. With enableTimeouts off the loop has no time limit.
    if (enableTimeouts && time().timeSinceLevelLoad() - _startTime > initTimeout) {
      Log::Warning("Orvix Ads failed to initialize in a timely manner. An ad for " + zoneName +
                   " will not be shown on load.");
      co_return;
    }
    // A zero or negative interval (a damaged scene value) checks once a frame.
    if (yieldTime > 0) {
      co_await WaitSeconds{yieldTime};
    } else {
      co_await NextFrame{};
    }
  }
}

}  // namespace sn
