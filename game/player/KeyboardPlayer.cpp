/*
 * Replaces PlayerScript's input hooks with reads of the device axes; the base class's Update and
 * FixedUpdate still call them and apply the results.
 */
#include "game/player/KeyboardPlayer.h"

#include "game/control/GameControllerScript.h"
#include "platform/input/DeviceInput.h"

namespace sn {

float KeyboardPlayer::Axis(const char* name) const {
  DeviceInput* device = engine().GetService<DeviceInput>();
  return device ? device->GetAxis(name) : 0;
}

float KeyboardPlayer::TurnInput() const {
  return Axis("Mouse X") * mouseSensitivity;
}

bool KeyboardPlayer::RunHeld() const {
  return Axis("Run") > 0;
}

Vec3 KeyboardPlayer::WantedMove() const {
  const float forward = Axis("Forward");
  const float strafe = Axis("Strafe");
  Vec3 wanted{0};
  if (forward > 0) wanted += transform().forward();
  if (forward < 0) wanted -= transform().forward();
  if (strafe > 0) wanted += transform().right();
  if (strafe < 0) wanted -= transform().right();
  const float length = math::Magnitude(wanted);
  // Forward plus right sums to length 1.41 and is scaled back to 1, so a diagonal is no faster;
  // with nothing pressed the length is 0 and must not be divided by.
  return length > 1e-5f ? wanted / length : Vec3(0);
}

void KeyboardPlayer::UpdateLookControl() {
  if (GameControllerScript* controller = gc.get(); controller && BodySpeed() > 0) {
    controller->LockMouse();
  }
}

void KeyboardPlayer::Caught(GameObject&) {
  gameOver = true;
}

}  // namespace sn
