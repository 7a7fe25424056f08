// The teacher: step timing and the anger floor, noise priorities and deafness, line of sight,
// the stuck test and GoAway.

#include <cmath>

#include "tests/game/ChaseFixture.h"

namespace sn::testing {
namespace {

class VarnoTest : public ChaseFixture {
 protected:
  void SetUp() override {
    Floor({0, 0, 0}, {120, 0, 120});
    ASSERT_TRUE(Bake());
  }
  /// A teacher at the origin with a player far off and two wander spots.
  VarnoScript& Standard() {
    player = &Player({40, 0, 40});
    selector = &Selector({{-20, 0, -20}, {-20, 0, 20}});
    return Teacher({0, 0, 0}, &player->transform(), selector);
  }
  static bool Near(Vec3 a, Vec3 b) { return math::Distance({a.x, 0, a.z}, {b.x, 0, b.z}) < 0.6f; }

  GameObject* player = nullptr;
  AILocationSelectorScript* selector = nullptr;
};

TEST_F(VarnoTest, FirstStepComesBaseTimePlusOneFrameAfterTheFirstFrame) {
  VarnoScript& varno = Standard();
  varno.baseTime = 1;
  // Frames of a quarter second: 1 s of countdown is four frames; the fifth frame steps.
  int stepFrame = 0;
  for (int frame = 1; frame <= 8 && stepFrame == 0; ++frame) {
    engine.RunFrame(0.25f);
    if (varno.moveFrames == VarnoScript::kMoveFrames) stepFrame = frame;
  }
  EXPECT_EQ(stepFrame, 5);
  EXPECT_FLOAT_EQ(varno.timeToMove, 1.0f);
}

TEST_F(VarnoTest, PauseIsBaseTimeMinusAngerWithAFloorOfHalfASecond) {
  VarnoScript& varno = Standard();
  Frames(1);
  struct Case {
    float anger;
    float pause;
  };
  for (const Case c : {Case{0, 3}, Case{1, 2}, Case{2.5f, 0.5f}, Case{2.7f, 0.5f}, Case{9, 0.5f}}) {
    varno.varnoAnger = c.anger;
    varno.Move();
    EXPECT_FLOAT_EQ(varno.timeToMove, c.pause) << "anger " << c.anger;
    EXPECT_EQ(varno.moveFrames, VarnoScript::kMoveFrames);
  }
  // GetAngry(n) adds n times the anger rate, without an upper bound.
  varno.varnoAnger = 0;
  varno.GetAngry(2);
  varno.GetAngry(3);
  EXPECT_FLOAT_EQ(varno.varnoAnger, 5 * varno.angerRate);
  varno.GetAngry(100);
  EXPECT_FLOAT_EQ(varno.varnoAnger, 105 * varno.angerRate);
}

TEST_F(VarnoTest, MovesOnlyDuringTheTenPhysicsStepsAfterASlap) {
  VarnoScript& varno = Standard();
  varno.baseTime = 0.5f;
  Frames(1);
  NavMeshAgent& agent = *varno.agent;
  Frames(20);  // 0.4 s: still waiting
  EXPECT_EQ(agent.speed, 0);
  const Vec3 before = varno.transform().position();
  for (int i = 0; i < 10 && varno.moveFrames != VarnoScript::kMoveFrames; ++i)
    Frames(1);
  ASSERT_EQ(varno.moveFrames, VarnoScript::kMoveFrames) << "the step";
  int moving = 0;
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    if (agent.speed == varno.speed) ++moving;
  }
  EXPECT_EQ(moving, 10);
  EXPECT_GT(math::Distance(before, varno.transform().position()), 0.5f);
  const Vec3 standing = varno.transform().position();
  Frames(5);
  EXPECT_EQ(varno.transform().position(), standing);
}

TEST_F(VarnoTest, HearFollowsNoisesByPriorityUnlessDeaf) {
  VarnoScript& varno = Standard();
  Frames(1);
  NavMeshAgent& agent = *varno.agent;
  // Right after Wander any noise of priority 0 or more is followed.
  varno.Hear({10, 0, 0}, 0);
  EXPECT_TRUE(Near(agent.destination(), {10, 0, 0}));
  varno.Hear({20, 0, 0}, 1);
  EXPECT_TRUE(Near(agent.destination(), {20, 0, 0}));
  EXPECT_EQ(varno.currentPriority, 1);
  varno.Hear({30, 0, 0}, 1);  // an equal priority replaces
  EXPECT_TRUE(Near(agent.destination(), {30, 0, 0}));
  varno.Hear({40, 0, 0}, 0.5f);  // a lower one is ignored
  EXPECT_TRUE(Near(agent.destination(), {30, 0, 0}));
  varno.coolDown = 0.25f;
  varno.Hear({0, 0, 30}, 5);  // Hear leaves the cool-down alone
  EXPECT_EQ(varno.coolDown, 0.25f);

  // Deaf: even the principal's priority-5 report is ignored, until the countdown runs out.
  varno.ActivateAntiHearing(0.5f);
  EXPECT_EQ(varno.currentPriority, 0);
  const Vec3 wandering = agent.destination();
  varno.Hear({-30, 0, 0}, 5);
  EXPECT_EQ(agent.destination(), wandering);
  Frames(30);  // 0.6 s
  EXPECT_FALSE(varno.antiHearing);
  varno.Hear({-30, 0, 0}, 5);
  EXPECT_TRUE(Near(agent.destination(), {-30, 0, 0}));
}

TEST_F(VarnoTest, SightOfThePlayerTargetsItAndAWallInBetweenHidesIt) {
  VarnoScript& varno = Standard();
  player->transform().SetPosition({0, 0, 20});
  Wall({0, 0, 10}, {10, 0, 1});
  Frames(2);
  NavMeshAgent& agent = *varno.agent;
  EXPECT_FALSE(Near(agent.destination(), {0, 0, 20})) << "the wall blocks the view";
  varno.currentPriority = 3;

  player->transform().SetPosition({20, 0, 0});  // in the open
  Frames(1);
  EXPECT_TRUE(Near(agent.destination(), {20, 0, 0}));
  EXPECT_EQ(varno.currentPriority, 0);
  EXPECT_NEAR(varno.coolDown, 1, 0.03f);  // renewed in the physics step, counted down in Update
}

TEST_F(VarnoTest, StuckTestWandersOnlyWhenCoolDownRanOutAndNothingMoved) {
  VarnoScript& varno = Standard();
  Frames(1);
  const Vec3 here = varno.transform().position();
  struct Case {
    float coolDown;
    Vec3 previous;
    bool wanders;
  };
  for (const Case c : {Case{-0.01f, here, true}, Case{0, here, false},
                       Case{-0.01f, here + Vec3(0.001f, 0, 0), false}}) {
    varno.coolDown = c.coolDown;
    varno.previous = c.previous;
    varno.currentPriority = 3;
    varno.Move();
    EXPECT_EQ(varno.currentPriority == 0, c.wanders) << "coolDown " << c.coolDown;
    EXPECT_EQ(varno.previous, here);
  }
}

TEST_F(VarnoTest, GoAwayWarpsToALocationThirtyUnitsAwayAndCalmsDown) {
  player = &Player({0, 0, 0});
  selector = &Selector({{10, 0, 0}, {0, 0, 20}, {-40, 0, 0}, {15, 0, 15}});
  VarnoScript& varno = Teacher({2, 0, 0}, &player->transform(), selector);
  Frames(1);
  varno.varnoAnger = 0.1f;
  varno.GoAway(0.2f);
  EXPECT_EQ(varno.varnoAnger, 0);
  EXPECT_TRUE(Near(varno.transform().position(), {-40, 0, 0}));

  // Already far enough: the teacher stays where it is.
  player->transform().SetPosition({50, 0, 0});
  varno.varnoAnger = 1;
  varno.GoAway(0.2f);
  EXPECT_FLOAT_EQ(varno.varnoAnger, 0.8f);
  EXPECT_TRUE(Near(varno.transform().position(), {-40, 0, 0}));
}

TEST_F(VarnoTest, GoAwayEndsWhenNoLocationIsFarEnough) {
  player = &Player({0, 0, 0});
  selector = &Selector({{10, 0, 0}, {0, 0, 20}, {-5, 0, 0}});
  VarnoScript& varno = Teacher({1, 0, 0}, &player->transform(), selector);
  Frames(1);
  varno.GoAway(0.2f);
  EXPECT_TRUE(Near(varno.transform().position(), {0, 0, 20})) << "the farthest location";
  EXPECT_TRUE(LogHas("no wander location is 30 units from the player"));
}

TEST_F(VarnoTest, FreezesAtTimeScaleZeroAndResumesWithTheSameCounters) {
  VarnoScript& varno = Standard();
  varno.baseTime = 0.5f;
  Frames(27);  // into the burst
  ASSERT_GT(varno.moveFrames, 0);
  const float frames = varno.moveFrames;
  const float wait = varno.timeToMove;
  const Vec3 at = varno.transform().position();
  engine.time().SetTimeScale(0);
  Frames(30);
  EXPECT_EQ(varno.moveFrames, frames);
  EXPECT_EQ(varno.timeToMove, wait);
  EXPECT_EQ(varno.transform().position(), at);
  engine.time().SetTimeScale(1);
  Frames(1);
  EXPECT_EQ(varno.moveFrames, frames - 1);
}

}  // namespace
}  // namespace sn::testing
