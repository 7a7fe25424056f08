#pragma once
// AudioDevice: where the mixed output goes. The audio system renders on the main thread and hands
// each frame's samples to its device; the device never decides what plays.

#include <span>

namespace sn {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  /// A short name for logs and docs ("null", "SDL").
  virtual const char* name() const = 0;
  /// False when the device discards what it is given; the audio system then only advances the
  /// voices and renders nothing.
  virtual bool wantsSamples() const = 0;
  /// Takes the next stretch of output: interleaved stereo at kMixerRate.
  virtual void Submit(std::span<const float> stereo) = 0;
};

}  // namespace sn
