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
  if (channels <= 0) return;
  ConvertRange(input, 0, input.size() / static_cast<size_t>(channels), channels, fromRate, toRate,
               firstOut, out);
}

std::pair<size_t, size_t> Resampler::InputReach(size_t firstOut, size_t count, size_t inputFrames,
                                                int fromRate, int toRate) {
  const size_t lastOut = std::max<size_t>(OutputFrames(inputFrames, fromRate, toRate), 1) - 1;
  const double step = static_cast<double>(fromRate) / toRate;
  // Each output frame reads the input around floor(j * step): one frame before, two after.
  auto base = [&](size_t j) {
    return static_cast<int64_t>(std::floor(static_cast<double>(std::min(j, lastOut)) * step));
  };
  const auto last = static_cast<int64_t>(inputFrames) - 1;
  const int64_t lo = std::clamp<int64_t>(base(firstOut) - 1, 0, last);
  const int64_t hi = std::clamp<int64_t>(base(firstOut + count - 1) + 2, 0, last);
  return {static_cast<size_t>(lo), static_cast<size_t>(hi)};
}

void Resampler::ConvertRange(std::span<const int16_t> window, size_t windowFirst,
                             size_t inputFrames, int channels, int fromRate, int toRate,
                             size_t firstOut, std::span<int16_t> out) {
  if (channels <= 0 || fromRate <= 0 || toRate <= 0) return;
  const size_t ch = static_cast<size_t>(channels);
  const size_t windowFrames = window.size() / ch;
  if (inputFrames == 0 || windowFrames == 0) return;
  const size_t outFrames = OutputFrames(inputFrames, fromRate, toRate);
  if (outFrames == 0) return;
  const size_t lastOut = outFrames - 1;
  const auto last = static_cast<int64_t>(inputFrames) - 1;
  const auto windowStart = static_cast<int64_t>(windowFirst);
  const auto windowLast = windowStart + static_cast<int64_t>(windowFrames) - 1;
  auto at = [&](int64_t frame, size_t c) {
    const int64_t f = std::clamp(std::clamp<int64_t>(frame, 0, last), windowStart, windowLast);
    return static_cast<float>(window[static_cast<size_t>(f - windowStart) * ch + c]);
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
