#pragma once
// MovementSettings: the PlayerController's speeds, jump, slope factor and run reserve. The
// target speed follows the latest input: sideways, then backward or forward (which win), times
// RunMultiplier while running. Running drains the reserve by 0.1 a second and stops once it is
// used up; moving without running refills it by 0.05 a second; no input leaves it alone.

#include "platform/core/AnimationCurve.h"
#include "platform/core/Math.h"

namespace sn {

class MovementSettings {
 public:
  float ForwardSpeed = 8;
  float BackwardSpeed = 4;
  float StrafeSpeed = 4;
  float RunMultiplier = 2;
  float JumpForce = 30;
  /// Speed factor by ground slope in degrees.
  AnimationCurve SlopeCurveModifier{{-90, 1, 0, 0}, {0, 1, 0, 0}, {90, 0, 0, 0}};
  float CurrentTargetSpeed = 8;
  bool m_Running = false;
  /// Run reserve, 0 to 1 (it may end a little below 0).
  float stamina = 1;

  /// `input` is (sideways, forward); `runHeld` the "Run" button; `dt` the step's time.
  void UpdateDesiredTargetSpeed(Vec2 input, bool runHeld, float dt);
};

}  // namespace sn
