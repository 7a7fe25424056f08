#pragma once
// ButtonPressCounter: turns presses into interstitial ads, the first press after its scene
// starts and then every eleventh (presses 1, 12, 23, ...). ClickCounterMe counts a press; when
// it is the first ever or the count passes 10, it logs "ADS HERE", starts the count again, adds
// 5 to showAdsLimit (which nothing reads) and asks for an interstitial ad from the first
// interstitial-ad component in the loaded scenes (none: no ad). The count lives with the scene.

#include "platform/scene/Engine.h"

namespace sn {

class ButtonPressCounter : public Component {
  SN_COMPONENT(ButtonPressCounter, Component)

 public:
  /// Presses counted since the last ad before one more shows an ad.
  static constexpr int kPressesBetweenAds = 10;

  int globalCounter = 0;  ///< presses since the last ad
  int firststart = 0;     ///< 0 until the first ad was asked for
  int showAdsLimit = 15;  ///< grows by 5 with every ad; not consulted

  static void Describe(TypeBuilder<ButtonPressCounter>& t);

  void ClickCounterMe();
};

}  // namespace sn
