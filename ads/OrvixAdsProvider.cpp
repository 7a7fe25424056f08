/*
 * Puts a scene component in front of OrvixAdsHelper, starting the network on the first ShowAd if
 * Init has not run by then, and passing the end of a video on to onVideoFinished.
 */
#include "ads/OrvixAdsProvider.h"

#include "ads/Logger.h"
#include "ads/OrvixAdsHelper.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SettingsAsset.h"

namespace sn {

namespace {
// Without a Logger in the engine the line is dropped, so callers need no check of their own.
void Say(Engine& engine, const std::string& line) {
  if (Logger* logger = Logger::Instance(engine)) logger->Log(line);
}
}  // namespace

void OrvixAdsProvider::Describe(TypeBuilder<OrvixAdsProvider>& t) {
  t.Field("orvixAdsDefaultZone", &OrvixAdsProvider::orvixAdsDefaultZone)
      .Field("orvixAdsRewardedZone", &OrvixAdsProvider::orvixAdsRewardedZone)
      .Field("showing", &OrvixAdsProvider::showing)
      .Message("Init", &OrvixAdsProvider::Init);
}

void OrvixAdsProvider::Init() {
  std::string unused;
  SettingsAsset::Load(engine().assets(), "OrvixAdsSettings", unused);
  OrvixAdsHelper::Initialize(engine());
  inited = true;
  Say(engine(), "Orvix inited");
}

void OrvixAdsProvider::ShowAd(AdType /*type*/, FinishCallback /*onFinish*/) {
  if (!inited) Init();
  if (!inited) return;
  if (!showing) Say(engine(), "Try show orvix");
}

// The flag is cleared before the callback runs, so a listener that reads showing already sees the
// ad as over. The callback stays set for the next video.
void OrvixAdsProvider::VideoFinished() {
  showing = false;
  if (onVideoFinished) onVideoFinished(true);
}

void OrvixAdsProvider::BannerClosed() {
  showing = false;
  if (onVideoFinished) onVideoFinished(false);
}

}  // namespace sn
