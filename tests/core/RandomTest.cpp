/*
 * Checks the random source: how halves are rounded, the spread and limits of float and integer
 * draws, and repeatability from a seed. Fixed seeds make the statistical checks give the same
 * result on each run.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/core/Random.h"

namespace sn {
namespace {

TEST(RandomTest, RoundsHalvesToEven) {
  const std::pair<float, int> cases[] = {{0.5f, 0},  {1.5f, 2},    {2.5f, 2},
                                         {-0.5f, 0}, {-1.5f, -2},  {2.49f, 2},
                                         {2.51f, 3}, {-2.51f, -3}, {7.0f, 7}};
  for (auto [value, expected] : cases) {
    EXPECT_EQ(Random::RoundHalfEven(value), expected) << value;
  }
}

TEST(RandomTest, RangeIncludesBothEndsAndStaysInside) {
  Random r(1);
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 200000; ++i) {
    const float v = r.Range(2.0f, 3.0f);
    ASSERT_GE(v, 2.0f);
    ASSERT_LE(v, 3.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // Of 200000 even draws about 20 fall within 0.0001 of either end, so both limits should be
  // approached this closely.
  EXPECT_LT(lo, 2.0001f);
  EXPECT_GT(hi, 2.9999f);
  EXPECT_EQ(r.Range(4.0f, 4.0f), 4.0f);
}

TEST(RandomTest, RandomIntegerEndsComeUpHalfAsOften) {
  Random r(7);
  std::map<int, int> counts;
  const int draws = 400000;
  for (int i = 0; i < draws; ++i)
    ++counts[r.RandomInteger(0, 4)];
  // Exactly five distinct values means that no draw left 0 to 4 and none of them was missed.
  ASSERT_EQ(counts.size(), 5u);
  // Inner values 1, 2, 3 get a quarter each; the ends 0 and 4 an eighth each.
  for (int inner : {1, 2, 3})
    EXPECT_NEAR(counts[inner] / double(draws), 0.25, 0.005);
  // This matches rounding an even draw from 0 to 4: 0 takes only 0 to 0.5, while 1 takes 0.5 to
  // 1.5.
  for (int end : {0, 4})
    EXPECT_NEAR(counts[end] / double(draws), 0.125, 0.005);
}

TEST(RandomTest, SameSeedSameSequence) {
  Random a(42), b(42);
  for (int i = 0; i < 100; ++i)
    ASSERT_EQ(a.Range(0, 100), b.Range(0, 100));
}

}  // namespace
}  // namespace sn
