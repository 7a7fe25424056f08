/*
 * Derives every random value from single 32-bit engine draws. RandomInteger goes through Range and
 * RoundHalfEven, so the order and number of calls determine the sequence.
 */
#include "platform/core/Random.h"

#include <cmath>

namespace sn {

float Random::Range(float a, float b) {
  // Map the full 32-bit draw onto [0, 1] so that both ends can come up.
  const double unit = static_cast<double>(engine_()) / 4294967295.0;
  return static_cast<float>(a + (static_cast<double>(b) - a) * unit);
}

int Random::RangeExclusive(int a, int b) {
  // An empty range takes no draw, leaving the sequence where it was.
  if (b <= a) return a;
  // Widened to 64 bits because b - a can exceed the range of int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  return static_cast<int>(a + static_cast<int64_t>(engine_() % span));
}

int Random::RandomInteger(float a, float b) {
  return RoundHalfEven(Range(a, b));
}

int Random::RoundHalfEven(float v) {
  const double floor = std::floor(static_cast<double>(v));
  const double rest = static_cast<double>(v) - floor;
  double rounded = floor;
  // 2.5 has an even floor and stays 2; 3.5 goes up to 4; -1.5 has floor -2 and stays there.
  if (rest > 0.5 || (rest == 0.5 && std::fmod(floor, 2.0) != 0.0)) rounded = floor + 1.0;
  return static_cast<int>(rounded);
}

}  // namespace sn
