/*
 * Turns button presses into ad requests, with a press count and a first-press flag deciding
 * together which ones go through.
 */
#include "screens/ButtonPressCounter.h"

#include "ads/InterstitialAd.h"
#include "platform/core/Log.h"

namespace sn {

void ButtonPressCounter::Describe(TypeBuilder<ButtonPressCounter>& t) {
  t.Field("globalCounter", &ButtonPressCounter::globalCounter)
      .Field("firststart", &ButtonPressCounter::firststart)
      .Field("showAdsLimit", &ButtonPressCounter::showAdsLimit)
      .Message("ClickCounterMe", &ButtonPressCounter::ClickCounterMe);
}

void ButtonPressCounter::ClickCounterMe() {
  ++globalCounter;
  // Once firststart is 1, counts 1 to 10 return here and a count of 11 goes on.
  if (globalCounter <= kPressesBetweenAds && firststart != 0) return;
  Log::Info("ADS HERE", ToText());
  globalCounter = 0;
  showAdsLimit += 5;
  if (InterstitialAd* ad = InterstitialAd::FindFirst(engine())) ad->ShowAd();
  firststart = 1;
}

}  // namespace sn
