#pragma once
// OrvixAdsProvider: the provider face of the ad network singleton (OrvixAdsHelper). Init
// starts the network through the helper; ShowAd starts no ad of its own yet, it only notes the
// request on the on-screen log. VideoFinished and BannerClosed end a show and report it to
// onVideoFinished (finished: true, closed: false).

#include <string>

#include "ads/AdsProvider.h"

namespace sn {

class OrvixAdsProvider : public AdsProvider {
  SN_COMPONENT(OrvixAdsProvider, AdsProvider)

 public:
  std::string orvixAdsDefaultZone = "video";
  std::string orvixAdsRewardedZone = "rewardedVideo";
  FinishCallback onVideoFinished;
  bool showing = false;

  static void Describe(TypeBuilder<OrvixAdsProvider>& t);

  void Init() override;
  void ShowAd(AdType type, FinishCallback onFinish) override;
  void VideoFinished();
  void BannerClosed();
};

}  // namespace sn
