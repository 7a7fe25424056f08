// Distance attenuation and stereo panning of sources in the world.

#include <gtest/gtest.h>

#include "platform/audio/Spatializer.h"

namespace sn {
namespace {

// Checks the gain math of Spatializer on plain numbers, with no engine or output device. A table
// of cases pins the distance falloff; separate tests then cover stereo panning, its dependence on
// the listener's rotation, and the final gains that combine falloff, pan and blend. The tests
// share no state, so their order does not matter.
struct AttenuationCase {
  AudioRolloff rolloff;
  float distance;
  float expected;
};

class AttenuationTest : public ::testing::TestWithParam<AttenuationCase> {};

// minDistance 2, maxDistance 10.
TEST_P(AttenuationTest, FallsOffBetweenMinAndMax) {
  const auto& c = GetParam();
  EXPECT_NEAR(Spatializer::Attenuation(c.distance, 2, 10, c.rolloff), c.expected, 1e-6);
}

// Linear falls as (10 - d) / (10 - 2), so 6 gives 0.5. Inverse falls as 2 / d, so 4 gives 0.5;
// past the maximum it holds 2 / 10 = 0.2 rather than reaching silence.
INSTANTIATE_TEST_SUITE_P(Distances, AttenuationTest,
                         ::testing::Values(AttenuationCase{AudioRolloff::Linear, 0, 1},
                                           AttenuationCase{AudioRolloff::Linear, 2, 1},
                                           AttenuationCase{AudioRolloff::Linear, 6, 0.5f},
                                           AttenuationCase{AudioRolloff::Linear, 10, 0},
                                           AttenuationCase{AudioRolloff::Linear, 50, 0},
                                           AttenuationCase{AudioRolloff::Inverse, 1, 1},
                                           AttenuationCase{AudioRolloff::Inverse, 4, 0.5f},
                                           AttenuationCase{AudioRolloff::Inverse, 8, 0.25f},
                                           AttenuationCase{AudioRolloff::Inverse, 10, 0.2f},
                                           AttenuationCase{AudioRolloff::Inverse, 100, 0.2f}));

TEST(SpatializerTest, DegenerateRangesStayFinite) {
  // Equal bounds leave a range of zero width: the gain steps from 1 at the bound to 0 beyond it,
  // with no division by zero.
  EXPECT_FLOAT_EQ(Spatializer::Attenuation(5, 5, 5, AudioRolloff::Linear), 1);
  EXPECT_FLOAT_EQ(Spatializer::Attenuation(6, 5, 5, AudioRolloff::Linear), 0);
  // A maximum below the minimum is raised to it: no falloff at all.
  EXPECT_FLOAT_EQ(Spatializer::Attenuation(6, 5, 2, AudioRolloff::Inverse), 1);
  // A minimum of 0 makes the inverse ratio 0 / 3, hence silence.
  EXPECT_FLOAT_EQ(Spatializer::Attenuation(3, 0, 10, AudioRolloff::Inverse), 0);
}

TEST(SpatializerTest, PanKeepsTheNearSideAndFadesTheFarSide) {
  const StereoGain centre = Spatializer::Pan(0);
  EXPECT_FLOAT_EQ(centre.left, 1);
  EXPECT_FLOAT_EQ(centre.right, 1);
  const StereoGain right = Spatializer::Pan(1);
  EXPECT_NEAR(right.left, 0, 1e-6);
  EXPECT_FLOAT_EQ(right.right, 1);
  const StereoGain halfLeft = Spatializer::Pan(-0.5f);
  const StereoGain halfRight = Spatializer::Pan(0.5f);
  EXPECT_FLOAT_EQ(halfLeft.left, halfRight.right);
  EXPECT_FLOAT_EQ(halfLeft.right, halfRight.left);
  // The far side's curve is only bounded here, so its exact shape may change within 0.4 to 0.6.
  EXPECT_GT(halfRight.left, 0.4f);
  EXPECT_LT(halfRight.left, 0.6f);
}

// The pan follows the listener's frame: +X is its right (yaw turns forward from +Z to +X).
TEST(SpatializerTest, PanIsInTheListenersFrame) {
  const Vec3 ear(0);
  EXPECT_FLOAT_EQ(Spatializer::PanOf(ear, math::Identity(), {5, 0, 0}), 1);
  EXPECT_FLOAT_EQ(Spatializer::PanOf(ear, math::Identity(), {-5, 0, 0}), -1);
  EXPECT_NEAR(Spatializer::PanOf(ear, math::Identity(), {0, 0, 5}), 0, 1e-6);
  // Facing +X puts -Z on the listener's right, so the source at +X is now straight ahead.
  const Quat facingX = math::FromEuler({0, 90, 0});
  EXPECT_NEAR(Spatializer::PanOf(ear, facingX, {5, 0, 0}), 0, 1e-5);
  EXPECT_NEAR(Spatializer::PanOf(ear, facingX, {0, 0, -5}), 1, 1e-5);
  // A source at the ear has no direction and must come out centred, not NaN.
  EXPECT_FLOAT_EQ(Spatializer::PanOf(ear, math::Identity(), ear), 0);
}

TEST(SpatializerTest, BlendMixesThePlainAndThePlacedSound) {
  // Listener at the origin facing +Z; source 6 to the right, Linear 2..10 (attenuation 0.5).
  const auto gains = [](float blend) {
    return Spatializer::Gains(Vec3(0), math::Identity(), {6, 0, 0}, blend, 2, 10,
                              AudioRolloff::Linear);
  };
  EXPECT_FLOAT_EQ(gains(0).left, 1);
  EXPECT_FLOAT_EQ(gains(0).right, 1);
  EXPECT_NEAR(gains(1).left, 0, 1e-6);
  EXPECT_FLOAT_EQ(gains(1).right, 0.5f);
  // Left is 0.5 * 1 + 0.5 * 0 = 0.5; right is 0.5 * 1 + 0.5 * 0.5 = 0.75.
  EXPECT_NEAR(gains(0.5f).left, 0.5f, 1e-6);
  EXPECT_FLOAT_EQ(gains(0.5f).right, 0.75f);
}

}  // namespace
}  // namespace sn
