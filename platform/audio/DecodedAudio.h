#pragma once
// DecodedAudio: interleaved 16-bit samples as a decoder produced them, at the file's own rate,
// before resampling to the mixer rate. Files of more than 16 bits are rounded to 16: the mixer
// plays 16-bit data, which is half the memory of floats and far below what a phone speaker shows.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sn {

struct DecodedAudio {
  /// Sample rates a file may have.
  static constexpr int kMinRate = 1000;
  static constexpr int kMaxRate = 384000;
  /// The longest sound a file may hold (the school's longest is 30 s) and, whatever the rate,
  /// the most frames a decoder produces (three minutes at 48 kHz), so one clip stays within
  /// about 70 MB of samples.
  static constexpr int kMaxSeconds = 180;
  static constexpr size_t kMaxFramesAnyRate = size_t{kMaxSeconds} * 48000;

  /// The most frames a file of this rate may decode to.
  static size_t MaxFrames(int rate, int channels) {
    const size_t byLength = size_t{kMaxSeconds} * static_cast<size_t>(rate > 0 ? rate : 0);
    const size_t bySamples = kMaxFramesAnyRate * 2 / static_cast<size_t>(channels > 1 ? 2 : 1);
    return byLength < bySamples ? byLength : bySamples;
  }
  /// The limit in words, for error texts.
  static std::string LimitText() {
    return std::to_string(kMaxSeconds) + " s (or " + std::to_string(kMaxFramesAnyRate * 2) +
           " samples)";
  }

  /// A 16-bit sample is this many steps of full scale: sample / kPcmScale is in [-1, 1).
  static constexpr float kPcmScale = 32768.0f;
  /// A sample in [-1, 1] as 16 bits, rounded; values beyond full scale are clipped and NaN or an
  /// infinity (a broken file) becomes silence.
  static int16_t ToPcm16(float v) {
    if (!std::isfinite(v)) return 0;
    const float scaled = std::clamp(v * kPcmScale, -32768.0f, 32767.0f);
    return static_cast<int16_t>(std::lrint(scaled));
  }

  int channels = 0;              ///< 1 (mono) or 2 (stereo)
  int rate = 0;                  ///< frames per second of the file
  std::vector<int16_t> samples;  ///< interleaved; size = frames * channels

  /// Number of frames (one sample per channel).
  size_t frames() const {
    return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0;
  }
};

}  // namespace sn
