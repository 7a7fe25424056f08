/*
 * Supplies the neutral defaults a concrete provider overrides: queries answer false and the hide
 * calls do nothing.
 */
#include "ads/AdsProvider.h"

namespace sn {

void AdsProvider::Describe(TypeBuilder<AdsProvider>& t) {
  t.Field("provider", &AdsProvider::provider)
      .Field("chance", &AdsProvider::chance)
      .Field("onOdd", &AdsProvider::onOdd)
      .Field("onEven", &AdsProvider::onEven)
      .Field("inited", &AdsProvider::inited);
}

void AdsProvider::Init() {
  inited = true;
}

// Init runs on the first show only, because it sets `inited`. The base neither keeps nor calls
// `onFinish`.
void AdsProvider::ShowAd(AdType /*type*/, FinishCallback /*onFinish*/) {
  if (!inited) Init();
}

void AdsProvider::HideAd(AdType /*type*/) {}

bool AdsProvider::IsAdReady(AdType /*type*/) const {
  return false;
}

bool AdsProvider::IsBannerShowing() const {
  return false;
}

void AdsProvider::HideBanner() {}

}  // namespace sn
