#pragma once
// AdsProvider: a component that can show an ad of a given kind and say when it is over. The
// base class shows nothing: ShowAd only initialises it, nothing is ever ready. Providers sit on
// scene objects and are driven from UI controls (the ads test screen lists them by name).
//
// `provider`, `onOdd`, `onEven` and the two callbacks are settings kept for the scenes; nothing
// here reads them. A provider whose `chance` is 0 or less never shows.

#include <functional>
#include <string>

#include "ads/AdType.h"
#include "platform/scene/Component.h"

namespace sn {

class AdsProvider : public Component {
  SN_COMPONENT(AdsProvider, Component)

 public:
  using FinishCallback = std::function<void(bool)>;

  std::string provider;
  std::function<void()> onBannerLoaded;
  std::function<void()> update;
  float chance = 0;
  bool onOdd = false;
  bool onEven = false;
  bool inited = false;

  static void Describe(TypeBuilder<AdsProvider>& t);

  virtual void Init();
  virtual void ShowAd(AdType type, FinishCallback onFinish);
  virtual void HideAd(AdType type);
  virtual bool IsAdReady(AdType type) const;
  virtual bool IsBannerShowing() const;
  virtual void HideBanner();
};

}  // namespace sn
