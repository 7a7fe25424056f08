// The physics-body first-person controller in small worlds: ground detection, slope factor,
// jumping, stamina and running, and the look.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PrototypeFixture.h"

namespace sn {
namespace {

class PlayerControllerTest : public PrototypeFixture {
 protected:
  /// Presses "Jump" for one frame; the request is then pending for the next physics step.
  void AskToJump() {
    Tap("Jump");
    Steps(1);
  }
};

// A capsule resting with its lower cap on a plane through the origin with this tilt about z.
Vec3 RestingOnSlope(float degrees) {
  const Vec3 normal = math::FromEuler(Vec3(0, 0, degrees)) * math::kUp;
  return normal * (PlayerControllerTest::kRadius + 0.005f) +
         Vec3(0, PlayerControllerTest::kHeight / 2 - PlayerControllerTest::kRadius, 0);
}

TEST_F(PlayerControllerTest, GroundCheckFindsFloorsSlopesAndStepsButNotTheAir) {
  struct Case {
    std::string name;
    Vec3 groundCenter, groundSize, groundTilt;
    Vec3 start;
    bool grounded;
    float slope;  // degrees between the contact normal and straight up
  };
  const Case cases[] = {
      {"flat floor", {0, -0.5f, 0}, {20, 1, 20}, {0, 0, 0}, {0, 1, 0}, true, 0},
      // The slope's top face passes through the origin.
      {"30-degree slope",
       math::FromEuler({0, 0, 30}) * Vec3(0, -0.5f, 0),
       {20, 1, 20},
       {0, 0, 30},
       RestingOnSlope(30),
       true,
       30},
      {"top of a 0.3 step", {0, 0.15f, 0}, {2, 0.3f, 2}, {0, 0, 0}, {0, 1.3f, 0}, true, 0},
      // Leaning over the step's edge, the lower cap on the edge itself.
      {"on a step's edge", {0, 0.15f, 0}, {2, 0.3f, 2}, {0, 0, 0}, {1.15f, 1.276f, 0}, true, -1},
      {"half a unit up", {0, -0.5f, 0}, {20, 1, 20}, {0, 0, 0}, {0, 1.5f, 0}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewScene();
    Block(c.groundCenter, c.groundSize, c.groundTilt);
    PlayerController& player = Player(c.start);
    Steps(1);
    EXPECT_EQ(player.Grounded(), c.grounded);
    const float slope = math::Angle(player.m_GroundContactNormal, math::kUp);
    if (c.slope >= 0) {
      EXPECT_NEAR(slope, c.slope, 0.5f);
    }
    if (!c.grounded) {
      EXPECT_EQ(player.m_GroundContactNormal, math::kUp);
    }
  }
}

TEST_F(PlayerControllerTest, StandingOnASlopeItStaysPutAndWalkingUpIsSlowed) {
  Block(math::FromEuler({0, 0, 30}) * Vec3(0, -0.5f, 0), {40, 1, 20}, {0, 0, 30});
  // Facing +x: up the slope.
  PlayerController& player = Player(RestingOnSlope(30), 90);
  const Vec3 start = player.transform().position();
  Seconds(1);
  EXPECT_TRUE(player.Grounded());
  EXPECT_LT(math::Distance(player.transform().position(), start), 0.05f);

  SetAxis("Vertical", 1);
  Seconds(1);
  EXPECT_TRUE(player.Grounded());
  // Up the slope, along its surface, at well under the flat-ground speed of 8.
  const Vec3 v = player.Velocity();
  EXPECT_GT(v.x, 2);
  EXPECT_NEAR(math::Angle(v, Vec3(1, 0, 0)), 30, 3);
  EXPECT_LT(math::Magnitude(v), 7.5f);
}

TEST_F(PlayerControllerTest, SlopeFactorFollowsTheCurve) {
  PlayerController& player = Player(Vec3(0, 5, 0));
  const struct {
    float degrees, factor;
  } cases[] = {{0, 1}, {30, 0.7407f}, {45, 0.5f}, {90, 0}, {120, 0}};
  for (const auto& c : cases) {
    player.m_GroundContactNormal = math::AngleAxis(c.degrees, math::kForward) * math::kUp;
    EXPECT_NEAR(player.SlopeMultiplier(), c.factor, 1e-4f) << c.degrees << " degrees";
  }
  player.m_GroundContactNormal = Vec3(0);
  EXPECT_FLOAT_EQ(player.SlopeMultiplier(), 1);
}

TEST_F(PlayerControllerTest, JumpsOnlyFromTheGround) {
  Floor(Vec3(0), Vec3(20, 1, 20));
  PlayerController& grounded = Player(Vec3(0, 1, 0));
  PlayerController& airborne = Player(Vec3(5, 6, 0));
  Steps(10);
  ASSERT_TRUE(grounded.Grounded());
  ASSERT_FALSE(airborne.Grounded());
  const float fallingSpeed = airborne.Velocity().y;

  AskToJump();
  ASSERT_TRUE(grounded.m_Jump);
  Steps(1);
  EXPECT_TRUE(grounded.Jumping());
  EXPECT_NEAR(grounded.Velocity().y, 30.0f / 10 - 9.81f * 0.02f, 0.05f);  // JumpForce / mass
  EXPECT_FALSE(grounded.m_Jump);
  // The request was dropped in the air: no jump, and still falling faster.
  EXPECT_FALSE(airborne.Jumping());
  EXPECT_FALSE(airborne.m_Jump);
  EXPECT_LT(airborne.Velocity().y, fallingSpeed);

  // In the air a second jump does nothing; landing ends the jump.
  Steps(5);
  AskToJump();
  Steps(1);
  EXPECT_LT(grounded.Velocity().y, 2.5f);
  Seconds(1);
  EXPECT_TRUE(grounded.Grounded());
  EXPECT_FALSE(grounded.Jumping());
  EXPECT_NEAR(grounded.transform().position().y, 1, 0.02f);
}

TEST_F(PlayerControllerTest, RunningDrainsStaminaInTenSecondsAndWalkingRefillsItInTwenty) {
  Floor(Vec3(0, 0, 300), Vec3(10, 1, 700));
  PlayerController& player = Player(Vec3(0, 1, 0));
  MovementSettings& move = player.movementSettings;
  Steps(2);
  SetAxis("Vertical", 1);
  SetButton("Run", true);
  Seconds(5);
  EXPECT_NEAR(move.stamina, 0.5f, 0.01f);
  EXPECT_TRUE(player.Running());
  EXPECT_FLOAT_EQ(move.CurrentTargetSpeed, 16);
  EXPECT_EQ(player.guiltType, "running");
  EXPECT_FLOAT_EQ(player.guilt, 0.1f);
  EXPECT_GT(player.Velocity().z, 14);
  // A smaller rule break does not shorten the running one.
  player.ResetGuilt("escape", 0.05f);
  EXPECT_EQ(player.guiltType, "running");

  Seconds(4.9f);
  EXPECT_GT(move.stamina, 0.005f);
  EXPECT_TRUE(player.Running());
  // Used up: from here on it runs only in the steps that refilled it a little.
  Seconds(0.2f);
  EXPECT_NEAR(move.stamina, 0, 0.003f);
  Seconds(1);
  EXPECT_NEAR(move.stamina, 0, 0.003f);

  SetButton("Run", false);
  Seconds(19.5f);
  EXPECT_LT(move.stamina, 1);
  Seconds(0.7f);
  EXPECT_FLOAT_EQ(move.stamina, 1);

  // Without input it neither drains nor refills.
  move.stamina = 0.4f;
  SetAxis("Vertical", 0);
  SetButton("Run", true);
  Seconds(2);
  EXPECT_FLOAT_EQ(move.stamina, 0.4f);
  EXPECT_LT(math::Magnitude(player.Velocity()), 0.01f);
}

TEST_F(PlayerControllerTest, TargetSpeedFollowsTheInputDirection) {
  MovementSettings move;
  const struct {
    Vec2 input;
    float speed;
  } cases[] = {{{1, 0}, 4}, {{0, -1}, 4}, {{0, 1}, 8}, {{1, 1}, 8}, {{-1, -1}, 4}};
  for (const auto& c : cases) {
    move.CurrentTargetSpeed = 0;
    move.UpdateDesiredTargetSpeed(c.input, false, 0.02f);
    EXPECT_FLOAT_EQ(move.CurrentTargetSpeed, c.speed) << c.input.x << ", " << c.input.y;
  }
  move.UpdateDesiredTargetSpeed(Vec2(0), true, 0.02f);
  EXPECT_FALSE(move.m_Running);  // no input leaves the speed and the reserve alone
}

TEST_F(PlayerControllerTest, LookTurnsBodyAndCameraClampsThePitchAndStopsWhilePaused) {
  Floor(Vec3(0), Vec3(20, 1, 20));
  PlayerController& player = Player(Vec3(0, 1, 0));
  Transform& camera = player.cam->transform();
  Steps(1);
  SetAxis("Mouse X", 45);  // 90 degrees at 2 degrees a unit
  Steps(1);
  SetAxis("Mouse X", 0);
  EXPECT_NEAR(player.transform().eulerAngles().y, 90, 0.01f);

  // Looking up for long stops at straight up.
  SetAxis("Mouse Y", 20);
  Steps(10);
  EXPECT_NEAR(math::Angle(camera.localRotation(), math::Identity()), 90, 0.01f);
  EXPECT_GT(camera.forward().y, 0.999f);
  SetAxis("Mouse Y", 0);

  engine->time().SetTimeScale(0);
  SetAxis("Mouse X", 45);
  Frames(3);
  EXPECT_NEAR(player.transform().eulerAngles().y, 90, 0.01f);
}

TEST_F(PlayerControllerTest, WalkingOffASmallStepSticksToTheGround) {
  // A 0.25 step ending at x = 0, then floor; the player walks off it along +x.
  const auto airborneSteps = [this](float stick) {
    NewScene();
    Floor(Vec3(0), Vec3(40, 1, 10));
    Block(Vec3(-10, 0.125f, 0), Vec3(20, 0.25f, 10));
    PlayerController& player = Player(Vec3(-4, 1.25f, 0), 90);
    player.advancedSettings.stickToGroundHelperDistance = stick;
    SetAxis("Vertical", 1);
    int inAir = 0;
    for (int i = 0; i < 100; ++i) {
      Steps(1);
      if (!player.Grounded()) ++inAir;
    }
    SetAxis("Vertical", 0);
    EXPECT_GT(player.transform().position().x, 2);
    return inAir;
  };
  const int stuck = airborneSteps(0.5f);
  const int loose = airborneSteps(0);
  EXPECT_LT(stuck, loose);
}

}  // namespace
}  // namespace sn
