#pragma once
// Frame time: the global time scale, scaled and unscaled frame time, time since start and since
// the last scene load, and the frame counter. The engine's frame loop advances it; components
// read it through Component::time().

#include <cstdint>

namespace sn {

class Time {
 public:
  /// The fixed physics step, in seconds of scaled time.
  static constexpr float kFixedDeltaTime = 0.02f;
  /// The longest scaled frame time the loop accounts for (a long stall runs at most this much).
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  /// The global time scale; 0 pauses everything that counts scaled time. Negative values are
  /// treated as 0.
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0; }

  /// Scaled frame time; inside a physics step it is the fixed step.
  float deltaTime() const { return inPhysicsStep_ ? kFixedDeltaTime : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float fixedDeltaTime() const { return kFixedDeltaTime; }
  /// Scaled seconds since start; inside a physics step, the time of that step.
  double time() const { return inPhysicsStep_ ? fixedTime_ : time_; }
  double unscaledTime() const { return unscaledTime_; }
  /// Scaled seconds since the last scene load.
  double timeSinceLevelLoad() const { return time_ - levelLoadTime_; }
  /// Frames begun since start (the first frame is 1).
  int64_t frameCount() const { return frameCount_; }
  bool inPhysicsStep() const { return inPhysicsStep_; }

  // Driven by the engine's frame loop.
  void BeginFrame(float unscaledDelta);
  void BeginPhysicsStep();
  void EndPhysicsStep();
  void MarkLevelLoad() { levelLoadTime_ = time_; }
  /// Seconds of scaled time that are due as physics steps but not yet run.
  double physicsBacklog() const { return time_ - fixedTime_; }

 private:
  float timeScale_ = 1;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double time_ = 0;
  double fixedTime_ = 0;
  double unscaledTime_ = 0;
  double levelLoadTime_ = 0;
  int64_t frameCount_ = 0;
  bool inPhysicsStep_ = false;
};

}  // namespace sn
