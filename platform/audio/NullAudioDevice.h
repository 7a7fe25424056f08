#pragma once
// NullAudioDevice: the device of headless runs and tests. It plays nothing; with capture on it
// keeps every sample it is given, so tests can check what the mixer produced.

#include <vector>

#include "platform/audio/AudioDevice.h"

namespace sn {

class NullAudioDevice final : public AudioDevice {
 public:
  explicit NullAudioDevice(bool capture = false) : capture_(capture) {}

  const char* name() const override { return "null"; }
  bool wantsSamples() const override { return capture_; }
  void Submit(std::span<const float> stereo) override;

  /// Everything submitted since the last ClearCaptured (interleaved stereo), when capturing.
  const std::vector<float>& captured() const { return captured_; }
  void ClearCaptured() { captured_.clear(); }

 private:
  bool capture_;
  std::vector<float> captured_;
};

}  // namespace sn
