#pragma once
// KeyboardPickup: the desktop twin of PickupScript, taken with the mouse. Its test runs in each
// frame in which the primary mouse button went down, along the ray from the main camera through
// the pointer; a locked cursor stands at the middle of the screen, so the ray then runs along
// the view. Names, reach, hiding and the controller's CollectItem are PickupScript's.

#include "game/control/PickupScript.h"

namespace sn {

class KeyboardPickup : public PickupScript {
  SN_COMPONENT(KeyboardPickup, PickupScript)

 protected:
  bool TakePressed() const override;
  CameraRay AimRay(const Camera& camera) const override;
};

}  // namespace sn
