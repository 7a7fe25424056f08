#pragma once
// DecodedAudio: interleaved floating-point samples as a decoder produced them, at the file's own
// rate, before resampling to the mixer rate.

#include <cstddef>
#include <vector>

namespace sn {

struct DecodedAudio {
  int channels = 0;            ///< 1 (mono) or 2 (stereo)
  int rate = 0;                ///< frames per second of the file
  std::vector<float> samples;  ///< interleaved, each in [-1, 1]; size = frames * channels

  /// Number of frames (one sample per channel).
  size_t frames() const {
    return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0;
  }
};

}  // namespace sn
