#pragma once
// AudioLimiter: a look-ahead peak limiter for the mixer's output. It delays the sound by
// kLookAheadFrames and lowers the gain smoothly over that time before a peak arrives, so the
// output never passes kCeiling without clipping a single sample; afterwards the gain recovers
// over about kReleaseSeconds. Below the ceiling the sound passes unchanged, bit for bit.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace sn {

class AudioLimiter {
 public:
  /// Output peaks stay at or below this (-1 dBFS): the headroom covers the peaks between samples
  /// that a device's resampling can add.
  static constexpr float kCeiling = 0.891f;
  /// How far ahead the limiter looks, and so how late its output is (2 ms at 48 kHz).
  static constexpr size_t kLookAheadFrames = 96;
  /// Time constant of the gain's recovery after a peak.
  static constexpr double kReleaseSeconds = 0.1;

  AudioLimiter();

  /// Limits interleaved stereo at kMixerRate in place. The output is the input delayed by
  /// kLookAheadFrames, times a gain shared by both channels. Non-finite samples count as silence.
  void Process(std::span<float> stereo);
  /// The gain applied to the last frame processed (1 when nothing was limited).
  float gain() const { return gain_; }

 private:
  static constexpr size_t kWindow = kLookAheadFrames + 1;

  /// The smallest gain any frame of the look-ahead window needs (the newest included).
  float HeldGain(float needed);
  /// The gain for the frame leaving the delay line, given the newest frame's envelope.
  float SmoothedGain(float envelope);

  struct Need {
    uint64_t frame;
    float gain;
  };
  // Sliding minimum of the gains the frames in the window need: a ring of increasing gains.
  std::array<Need, kWindow> needs_{};
  size_t needsFront_ = 0;
  size_t needsCount_ = 0;

  // Moving average of the envelope over the window; exactly 1 while nothing in it is reduced.
  std::array<float, kWindow> envelopes_{};
  size_t envelopeIndex_ = 0;
  size_t reducedCount_ = 0;
  double envelopeSum_ = 0;

  std::array<float, 2 * kLookAheadFrames> delay_{};  // stereo frames waiting to go out
  size_t delayIndex_ = 0;

  uint64_t frame_ = 0;
  float envelope_ = 1;
  float gain_ = 1;
};

}  // namespace sn
