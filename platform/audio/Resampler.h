#pragma once
// Resampler: converts interleaved samples from one rate to another with cubic (Catmull-Rom)
// interpolation. Each output frame depends only on its index, so a stretch of the output made
// alone (ConvertRange, as the mixer does for what it plays next) equals the same stretch of the
// whole conversion.

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace sn {

class Resampler {
 public:
  /// Number of frames `frames` at `fromRate` become at `toRate` (rounded to the nearest frame).
  static size_t OutputFrames(size_t frames, int fromRate, int toRate);
  /// Resamples `input` (interleaved, `channels` per frame). Equal rates copy the input.
  static std::vector<int16_t> Convert(std::span<const int16_t> input, int channels, int fromRate,
                                      int toRate);
  /// Writes output frames [firstOut, firstOut + out.size() / channels) of the conversion into
  /// `out`; frames at or past OutputFrames() repeat the last one. Nothing is written for an empty
  /// input or a channel count or rate below 1.
  static void ConvertRange(std::span<const int16_t> input, int channels, int fromRate, int toRate,
                           size_t firstOut, std::span<int16_t> out);
  /// As above from a stretch of the input: `window` holds the input's frames from `windowFirst`
  /// on, of `inputFrames` in all, and should cover InputReach of the output stretch (frames it
  /// lacks read as its nearest edge).
  static void ConvertRange(std::span<const int16_t> window, size_t windowFirst, size_t inputFrames,
                           int channels, int fromRate, int toRate, size_t firstOut,
                           std::span<int16_t> out);
  /// The input frames, first and last, that output frames [firstOut, firstOut + count) read
  /// (count at least 1, inputFrames at least 1).
  static std::pair<size_t, size_t> InputReach(size_t firstOut, size_t count, size_t inputFrames,
                                              int fromRate, int toRate);
};

}  // namespace sn
