/*
 * Pins down the conventions of the math helpers (axes, turning directions, angle ranges) and the
 * text forms of values. Rotations are mostly checked by where they send an axis or by the angle
 * between them, because several Euler triples can name one rotation.
 */
#include <gtest/gtest.h>

#include "platform/core/Math.h"
#include "platform/core/TextForm.h"

namespace sn {
namespace {

// Compares by component with an absolute tolerance, since a 90 degree turn in floats leaves tiny
// remainders where an exact zero is expected.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathTest, RotationConventionYawTurnsForwardTowardRight) {
  ExpectNear(math::Forward(math::FromEuler({0, 0, 0})), {0, 0, 1});
  ExpectNear(math::Forward(math::FromEuler({0, 90, 0})), {1, 0, 0});
  ExpectNear(math::Right(math::FromEuler({0, 90, 0})), {0, 0, -1});
  // Positive pitch tilts forward downward.
  ExpectNear(math::Forward(math::FromEuler({90, 0, 0})), {0, -1, 0});
  // Roll turns the up axis toward -X (counter-clockwise looking along forward).
  ExpectNear(math::Up(math::FromEuler({0, 0, 90})), {-1, 0, 0});
}

TEST(MathTest, EulerAnglesRoundTripIntoZeroTo360) {
  const Vec3 cases[] = {{10, 20, 30}, {-10, -20, -30}, {350, 720, 5}, {0, 359.5f, 0}};
  for (Vec3 c : cases) {
    const Vec3 back = math::ToEuler(math::FromEuler(c));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    // The rotations are compared, not the angles: a yaw of 720 cannot come back as 720 when
    // results stay below 360.
    EXPECT_LT(math::Angle(math::FromEuler(back), math::FromEuler(c)), 0.01f);
  }
  // Straight down still reads back as the same rotation.
  const Quat down = math::FromEuler({90, 30, 0});
  // At a pitch of 90 yaw and roll turn about the same line, so the 30 may be split differently
  // between them.
  EXPECT_LT(math::Angle(math::FromEuler(math::ToEuler(down)), down), 0.05f);
}

TEST(MathTest, LookRotationPointsForwardAtTheTarget) {
  const Vec3 dir = math::Normalized(Vec3(3, 1, -2));
  ExpectNear(math::Forward(math::LookRotation(dir)), dir);
  ExpectNear(math::Forward(math::LookRotation({0, 1, 0})), {0, 1, 0});  // parallel to up
  // A zero vector has no direction to look in, and the identity rotation stands in for it.
  EXPECT_EQ(math::LookRotation({0, 0, 0}), math::Identity());
}

TEST(MathTest, AngleHelpers) {
  // The difference is signed and takes the short way round: 350 to 10 crosses zero and gives 20,
  // not -340.
  EXPECT_FLOAT_EQ(math::DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(math::DeltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(math::WrapDegrees(-90), 270);
  EXPECT_FLOAT_EQ(math::MoveTowards(0.0f, 10.0f, 3.0f), 3);
  // A full step from 9 would reach 12, so the move stops at the target.
  EXPECT_FLOAT_EQ(math::MoveTowards(9.0f, 10.0f, 3.0f), 10);
  EXPECT_NEAR(math::Angle(Vec3(1, 0, 0), Vec3(0, 0, 1)), 90, 1e-4);
}

TEST(TextFormTest, DocumentedForms) {
  EXPECT_EQ(ToText(true), "True");
  EXPECT_EQ(ToText(false), "False");
  EXPECT_EQ(ToText(2.5f), "2.5");
  EXPECT_EQ(ToText(-4.0f), "-4");
  EXPECT_EQ(ToText(0.1f), "0.1");
  EXPECT_EQ(ToText(Vec3(1, -2.5f, 0)), "(1.00, -2.50, 0.00)");
}

}  // namespace
}  // namespace sn
