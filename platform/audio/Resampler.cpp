#include "platform/audio/Resampler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sn {

size_t Resampler::OutputFrames(size_t frames, int fromRate, int toRate) {
  if (fromRate <= 0 || toRate <= 0) return 0;
  const auto n = static_cast<unsigned long long>(frames) * static_cast<unsigned long long>(toRate);
  return static_cast<size_t>((n + static_cast<unsigned long long>(fromRate) / 2) /
                             static_cast<unsigned long long>(fromRate));
}

std::vector<int16_t> Resampler::Convert(std::span<const int16_t> input, int channels, int fromRate,
                                        int toRate) {
  if (channels <= 0) return {};
  if (fromRate == toRate) return {input.begin(), input.end()};
  const size_t ch = static_cast<size_t>(channels);
  std::vector<int16_t> out(OutputFrames(input.size() / ch, fromRate, toRate) * ch);
  ConvertRange(input, channels, fromRate, toRate, 0, out);
  return out;
}

void Resampler::ConvertRange(std::span<const int16_t> input, int channels, int fromRate, int toRate,
                             size_t firstOut, std::span<int16_t> out) {
  if (channels <= 0 || fromRate <= 0 || toRate <= 0) return;
  const size_t ch = static_cast<size_t>(channels);
  const size_t inFrames = input.size() / ch;
  const size_t outFrames = OutputFrames(inFrames, fromRate, toRate);
  if (outFrames == 0) return;
  const size_t lastOut = outFrames - 1;
  const auto last = static_cast<int64_t>(inFrames) - 1;
  auto at = [&](int64_t frame, size_t c) {
    return static_cast<float>(
        input[static_cast<size_t>(std::clamp<int64_t>(frame, 0, last)) * ch + c]);
  };
  const double step = static_cast<double>(fromRate) / toRate;
  const size_t count = out.size() / ch;
  for (size_t k = 0; k < count; ++k) {
    const size_t j = std::min(firstOut + k, lastOut);
    const double pos = static_cast<double>(j) * step;
    const auto i = static_cast<int64_t>(std::floor(pos));
    const float t = static_cast<float>(pos - static_cast<double>(i));
    for (size_t c = 0; c < ch; ++c) {
      const float p0 = at(i - 1, c), p1 = at(i, c), p2 = at(i + 1, c), p3 = at(i + 2, c);
      // Catmull-Rom spline through p1 (t = 0) and p2 (t = 1).
      const float v =
          p1 +
          0.5f * t *
              (p2 - p0 +
               t * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3 + t * (3.0f * (p1 - p2) + p3 - p0)));
      out[k * ch + c] = static_cast<int16_t>(std::lrint(std::clamp(v, -32768.0f, 32767.0f)));
    }
  }
}

}  // namespace sn
