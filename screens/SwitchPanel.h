#pragma once
// SwitchPanel: a touch on its UI element swaps two panels. When a pointer goes down on it, it
// deactivates `objectToDeactivate`, activates `objectToActivate` (a missing one skips only its
// own step), asks for an interstitial ad from the first interstitial-ad component in the loaded
// scenes (none: no ad) and logs "Switch to game panel 1". It does not toggle: a second touch
// leaves the panels as they are and asks for another ad. Releasing the pointer does nothing.

#include "platform/scene/Engine.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"

namespace sn {

class SwitchPanel : public Component, public IPointerDownHandler, public IPointerUpHandler {
  SN_COMPONENT(SwitchPanel, Component)

 public:
  Ref<GameObject> objectToActivate;
  Ref<GameObject> objectToDeactivate;
  float sec = 0.1f;  ///< kept for the scene files; nothing reads it

  static void Describe(TypeBuilder<SwitchPanel>& t);

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
};

}  // namespace sn
