// AnimationCurve: Hermite segments between keys, held ends, unsorted keys and steps.

#include <gtest/gtest.h>

#include <limits>

#include "platform/core/AnimationCurve.h"

namespace sn {
namespace {

TEST(AnimationCurveTest, EvaluatesBetweenAndBeyondItsKeys) {
  // Flat tangents: 2t^3 - 3t^2 + 1 from 1 down to 0 over [0, 90].
  const AnimationCurve slope{{-90, 1, 0, 0}, {0, 1, 0, 0}, {90, 0, 0, 0}};
  const struct {
    float time, value;
  } cases[] = {{-200, 1}, {-45, 1}, {0, 1}, {30, 0.740741f}, {45, 0.5f}, {90, 0}, {400, 0}};
  for (const auto& c : cases)
    EXPECT_NEAR(slope.Evaluate(c.time), c.value, 1e-5f) << c.time;

  // Tangents count, scaled by the segment's length: a straight line from (0, 0) to (2, 4).
  const AnimationCurve line{{0, 0, 2, 2}, {2, 4, 2, 2}};
  EXPECT_NEAR(line.Evaluate(0.5f), 1, 1e-5f);
  EXPECT_NEAR(line.Evaluate(1.5f), 3, 1e-5f);
}

TEST(AnimationCurveTest, OddKeysGiveSaneValues) {
  EXPECT_EQ(AnimationCurve{}.Evaluate(3), 0);
  EXPECT_EQ((AnimationCurve{{5, 7, 0, 0}}.Evaluate(-1)), 7);
  // Keys out of order are taken in time order.
  const AnimationCurve shuffled{{90, 0, 0, 0}, {0, 1, 0, 0}};
  EXPECT_NEAR(shuffled.Evaluate(45), 0.5f, 1e-5f);
  // Two keys at one time: a jump, never a division by zero.
  const AnimationCurve jump{{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 5, 0, 0}, {2, 5, 0, 0}};
  EXPECT_EQ(jump.Evaluate(1.5f), 5);
  // An infinite tangent holds the earlier key's value over the segment.
  const float inf = std::numeric_limits<float>::infinity();
  const AnimationCurve step{{0, 2, 0, inf}, {1, 6, 0, 0}};
  EXPECT_EQ(step.Evaluate(0.7f), 2);
}

}  // namespace
}  // namespace sn
