#pragma once
// ButtonClickShowAds: a button that counts its touches toward an interstitial ad. When a
// pointer goes down on its UI element it calls ClickCounterMe on the first ButtonPressCounter
// in the loaded scenes (none: the press is not counted) and logs "Switch to game panel 1".
// Releasing the pointer does nothing.

#include "platform/scene/Engine.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"

namespace sn {

class ButtonClickShowAds : public Component, public IPointerDownHandler, public IPointerUpHandler {
  SN_COMPONENT(ButtonClickShowAds, Component)

 public:
  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
};

}  // namespace sn
