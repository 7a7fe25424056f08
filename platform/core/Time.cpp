/*
 * Advances the scaled, unscaled and physics clocks as the frame loop calls in.
 */
#include "platform/core/Time.h"

#include <algorithm>

namespace sn {

void Time::BeginFrame(float unscaledDelta) {
  unscaledDeltaTime_ = std::max(unscaledDelta, 0.0f);
  // Capped before scaling: a 0.5 s stall at scale 2 adds 2/3 s of scaled time, but 0.5 s unscaled.
  deltaTime_ = std::min(unscaledDeltaTime_, kMaximumDeltaTime) * timeScale_;
  time_ += deltaTime_;
  unscaledTime_ += unscaledDeltaTime_;
  ++frameCount_;
}

void Time::BeginPhysicsStep() {
  fixedTime_ += kFixedDeltaTime;
  inPhysicsStep_ = true;
}

void Time::EndPhysicsStep() {
  inPhysicsStep_ = false;
}

}  // namespace sn
