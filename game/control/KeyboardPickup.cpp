/*
 * Supplies the mouse versions of the press test and the aiming ray that PickupScript leaves open
 * to override.
 */
#include "game/control/KeyboardPickup.h"

#include "platform/input/DeviceInput.h"
#include "platform/render/Camera.h"

namespace sn {

bool KeyboardPickup::TakePressed() const {
  const DeviceInput* device = engine().GetService<DeviceInput>();
  return device && device->GetMouseButtonDown(0);
}

CameraRay KeyboardPickup::AimRay(const Camera& camera) const {
  const DeviceInput* device = engine().GetService<DeviceInput>();
  if (!device) return PickupScript::AimRay(camera);
  // Pointer in screen pixels: a locked cursor on a 1920 by 1080 screen gives (960, 540).
  const Vec2 pointer =
      device->cursorLocked() ? device->screenSize() * 0.5f : device->mousePosition();
  return camera.ScreenPointToRay(pointer);
}

}  // namespace sn
