// The jump-rope girl: whom she sees (range, walls, her rest), chasing and wandering speeds,
// stepping out of the way while a game runs and taking up wandering again after it.

#include "game/characters/PlaytimeScript.h"
#include "tests/game/ChaseFixture.h"

namespace sn::testing {
namespace {

class PlaytimeScriptTest : public ChaseFixture {
 protected:
  void SetUp() override {
    Floor({0, 0, 0}, {240, 0, 240});
    ASSERT_TRUE(Bake());
    playerObject = &Player({0, 0, 0});
    player = &playerObject->AddComponent<PlayerScript>();
  }
  PlaytimeScript& Girl(Vec3 position, const std::vector<Vec3>& wander) {
    selector = &Selector(wander);
    GameObject& o = Object("Zadaradi", position);
    o.AddComponent<AudioSource>();
    NavMeshAgent& legs = o.AddComponent<NavMeshAgent>();
    legs.acceleration = 1000;
    PlaytimeScript& girl = o.AddComponent<PlaytimeScript>();
    girl.player = &playerObject->transform();
    girl.ps = player;
    girl.wanderer = selector;
    girl.wanderTarget = &selector->transform();
    agent = &legs;
    return girl;
  }
  static bool Near(Vec3 a, Vec3 b) { return math::Distance({a.x, 0, a.z}, {b.x, 0, b.z}) < 0.6f; }

  GameObject* playerObject = nullptr;
  PlayerScript* player = nullptr;
  AILocationSelectorScript* selector = nullptr;
  NavMeshAgent* agent = nullptr;
};

TEST_F(PlaytimeScriptTest, SheRunsAtAPlayerSheSeesWithinEightyUnitsUnlessSheIsResting) {
  struct Case {
    const char* what;
    Vec3 girl;
    float playCool;
    bool wall;
    bool chases;
  };
  const Case cases[] = {
      {"20 units away", {20, 0, 0}, 0, false, true},
      {"80 units away", {80, 0, 0}, 0, false, true},
      {"81 units away", {81, 0, 0}, 0, false, false},
      {"resting after a game", {20, 0, 0}, 5, false, false},
      {"behind a wall", {20, 0, 0}, 0, true, false},
  };
  PlaytimeScript& girl = Girl({20, 0, 0}, {{-60, 0, -60}, {-60, 0, 60}});
  GameObject& wall = Wall({10, 0, 0}, {1, 0, 20});
  Frames(1);
  for (const Case& c : cases) {
    ASSERT_TRUE(agent->Warp(c.girl)) << c.what;
    wall.SetActive(c.wall);
    girl.Wander();
    girl.playerSpotted = false;
    girl.playCool = c.playCool;
    Frames(2);
    EXPECT_EQ(girl.SeesPlayer(), c.chases) << c.what;
    EXPECT_EQ(agent->speed, c.chases ? PlaytimeScript::kChaseSpeed : PlaytimeScript::kWanderSpeed)
        << c.what;
    EXPECT_EQ(Near(agent->destination(), {0, 0, 0}), c.chases) << c.what;
    EXPECT_EQ(girl.playerSpotted, c.chases) << c.what;
  }
}

TEST_F(PlaytimeScriptTest, DuringAGameSheStandsAsideThenWandersAgainWhenItEnds) {
  // The first location is too near the player; the second is the first far enough.
  PlaytimeScript& girl = Girl({3, 0, 0}, {{5, 0, 5}, {30, 0, 0}, {-40, 0, 0}});
  Frames(2);
  player->ActivateJumpRope();
  Frames(2);
  EXPECT_TRUE(Near(girl.transform().position(), {30, 0, 0}));
  EXPECT_EQ(agent->speed, 0);
  EXPECT_TRUE(girl.jumpRopeStarted);
  Frames(100);  // two seconds of a game: her rest is held at its full length
  EXPECT_NEAR(girl.playCool, PlaytimeScript::kPlayCool, 0.05f);
  EXPECT_TRUE(Near(girl.transform().position(), {30, 0, 0}));

  player->DeactivateJumpRope();
  Frames(1);
  EXPECT_EQ(agent->speed, PlaytimeScript::kWanderSpeed);
  EXPECT_FALSE(girl.jumpRopeStarted);
  EXPECT_FALSE(girl.SeesPlayer());  // resting: she ignores the player in plain view
  EXPECT_GT(girl.playCool, PlaytimeScript::kPlayCool - 0.1f);
}

TEST_F(PlaytimeScriptTest, WithNoLocationTenUnitsFromThePlayerSheStepsTenUnitsBackwards) {
  PlaytimeScript& girl = Girl({4, 0, 0}, {{2, 0, 2}, {-3, 0, 4}});
  girl.transform().SetRotation(math::LookRotation({-1, 0, 0}));
  EXPECT_TRUE(Near(girl.OutOfTheWaySpot(), {14, 0, 0}));
}

}  // namespace
}  // namespace sn::testing
