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

namespace {

// Catmull-Rom spline through p1 (t = 0) and p2 (t = 1), rounded to 16 bits.
int16_t Spline(float p0, float p1, float p2, float p3, float t) {
  const float v =
      p1 + 0.5f * t *
               (p2 - p0 +
                t * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3 + t * (3.0f * (p1 - p2) + p3 - p0)));
  // Adding and taking away 1.5 * 2^23 rounds a float this small to the nearest integer, ties to
  // even, as lrint does, without a library call.
  constexpr float kRound = 12582912.0f;
  return static_cast<int16_t>((std::clamp(v, -32768.0f, 32767.0f) + kRound) - kRound);
}

// The input as ConvertRange sees it: a window of frames [start, start + frames) of an input
// whose frames past either end repeat its first or last.
template <size_t Ch>
struct InputWindow {
  const int16_t* samples;
  int64_t start, last, inputLast;  // window's first and last frame, the input's last frame
  float At(int64_t frame, size_t c) const {
    const int64_t f = std::clamp(std::clamp<int64_t>(frame, 0, inputLast), start, last);
    return static_cast<float>(samples[static_cast<size_t>(f - start) * Ch + c]);
  }
};

template <size_t Ch>
void ConvertFrames(const InputWindow<Ch>& in, double step, size_t firstOut, size_t lastOut,
                   std::span<int16_t> out) {
  // Frames whose four neighbours all lie inside the input and the window read them directly.
  const int64_t inner0 = std::max<int64_t>(in.start, 0) + 1;
  const int64_t inner1 = std::min(in.last, in.inputLast) - 2;
  const size_t count = out.size() / Ch;
  for (size_t k = 0; k < count; ++k) {
    const size_t j = std::min(firstOut + k, lastOut);
    const double pos = static_cast<double>(j) * step;
    const auto i = static_cast<int64_t>(pos);  // pos >= 0: truncation is the floor
    const float t = static_cast<float>(pos - static_cast<double>(i));
    if (i >= inner0 && i <= inner1) {
      const int16_t* p = in.samples + static_cast<size_t>(i - 1 - in.start) * Ch;
      for (size_t c = 0; c < Ch; ++c)
        out[k * Ch + c] = Spline(p[c], p[Ch + c], p[2 * Ch + c], p[3 * Ch + c], t);
    } else {
      for (size_t c = 0; c < Ch; ++c)
        out[k * Ch + c] = Spline(in.At(i - 1, c), in.At(i, c), in.At(i + 1, c), in.At(i + 2, c), t);
    }
  }
}

}  // namespace

void Resampler::ConvertRange(std::span<const int16_t> window, size_t windowFirst,
                             size_t inputFrames, int channels, int fromRate, int toRate,
                             size_t firstOut, std::span<int16_t> out) {
  if ((channels != 1 && channels != 2) || fromRate <= 0 || toRate <= 0) return;
  const size_t ch = static_cast<size_t>(channels);
  const size_t windowFrames = window.size() / ch;
  if (inputFrames == 0 || windowFrames == 0) return;
  const size_t outFrames = OutputFrames(inputFrames, fromRate, toRate);
  if (outFrames == 0) return;
  const auto start = static_cast<int64_t>(windowFirst);
  const int64_t last = start + static_cast<int64_t>(windowFrames) - 1;
  const auto inputLast = static_cast<int64_t>(inputFrames) - 1;
  const double step = static_cast<double>(fromRate) / toRate;
  if (ch == 2) {
    ConvertFrames<2>({window.data(), start, last, inputLast}, step, firstOut, outFrames - 1, out);
  } else {
    ConvertFrames<1>({window.data(), start, last, inputLast}, step, firstOut, outFrames - 1, out);
  }
}

}  // namespace sn
