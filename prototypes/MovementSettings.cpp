/*
 * Turns movement input into a target speed and keeps the run reserve.
 */
#include "prototypes/MovementSettings.h"

#include <algorithm>

namespace sn {

void MovementSettings::UpdateDesiredTargetSpeed(Vec2 input, bool runHeld, float dt) {
  if (glm::dot(input, input) < 1e-10f) return;
  if (input.x != 0) CurrentTargetSpeed = StrafeSpeed;
  if (input.y < 0) CurrentTargetSpeed = BackwardSpeed;
  if (input.y > 0) CurrentTargetSpeed = ForwardSpeed;
  // A full reserve lasts about 10 seconds of running, and an empty one refills in about 20.
  if (runHeld && stamina > 0) {
    m_Running = true;
    CurrentTargetSpeed *= RunMultiplier;
    stamina -= 0.1f * dt;
  } else {
    m_Running = false;
    stamina = std::min(stamina + 0.05f * dt, 1.0f);
  }
}

}  // namespace sn
