#pragma once
// The engine random generator: seedable, the same seed gives the same sequence on every
// machine (our own mapping from a 32-bit Mersenne Twister, no library distributions).

#include <cstdint>
#include <random>

namespace sn {

class Random {
 public:
  explicit Random(uint32_t seed = 5489u) : engine_(seed) {}

  void Seed(uint32_t seed) { engine_.seed(seed); }

  /// A uniform real number in [a, b], both ends included (order of a and b does not matter).
  float Range(float a, float b);
  /// A uniform integer in [a, b), or a when b <= a.
  int RangeExclusive(int a, int b);
  /// The game's "random integer": Range(a, b) rounded to the nearest integer, halves to even.
  /// The two end values come up half as often as each inner value.
  int RandomInteger(float a, float b);
  /// A uniform real in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }

  /// Rounds to the nearest integer with halves going to the even neighbour.
  static int RoundHalfEven(float v);

 private:
  std::mt19937 engine_;
};

}  // namespace sn
