#pragma once
// Resampler: converts interleaved samples from one rate to another with cubic (Catmull-Rom)
// interpolation. Used once per clip, the first time the clip is heard, never while mixing.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace sn {

class Resampler {
 public:
  /// Number of frames `frames` at `fromRate` become at `toRate` (rounded to the nearest frame).
  static size_t OutputFrames(size_t frames, int fromRate, int toRate);
  /// Resamples `input` (interleaved, `channels` per frame). Equal rates copy the input.
  static std::vector<int16_t> Convert(std::span<const int16_t> input, int channels, int fromRate,
                                      int toRate);
};

}  // namespace sn
