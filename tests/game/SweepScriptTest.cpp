// The sweeper in a small world: the waits between outings, the four hallway targets of an
// outing and the way home, a blocked sweeper, and its sound on every entry.

#include "game/characters/SweepScript.h"

#include <algorithm>

#include "tests/game/ChaseFixture.h"

namespace sn::testing {
namespace {

bool FlatNear(Vec3 a, Vec3 b, float tolerance = 0.3f) {
  return glm::length(Vec2(a.x - b.x, a.z - b.z)) < tolerance;
}

class SweepScriptTest : public ChaseFixture {
 protected:
  void SetUp() override {
    Floor({0, 0, 0}, {120, 0, 120});
    ASSERT_TRUE(Bake());
  }
  SweepScript& Sweeper(Vec3 home, AILocationSelectorScript* selector) {
    GameObject& o = Object("Vodoz Erori", home);
    o.SetTag("NPC");
    o.AddComponent<AudioSource>();
    auto& agent = o.AddComponent<NavMeshAgent>();
    agent.speed = 20;
    agent.acceleration = 200;
    o.AddComponent<Rigidbody>().isKinematic = true;
    auto& capsule = o.AddComponent<CapsuleCollider>();
    capsule.SetTrigger(true);
    capsule.SetRadius(1.4f);
    capsule.SetHeight(2.6f);
    capsule.SetCenter({0, 1.3f, 0});
    auto& sweep = o.AddComponent<SweepScript>();
    sweep.wanderer = selector;
    if (selector) sweep.wanderTarget = &selector->transform();
    return sweep;
  }
  /// Runs frames until `done` or `seconds`; the seconds it took.
  template <class Done>
  float RunUntil(Done done, float seconds) {
    int frames = 0;
    while (!done() && frames * Time::kFixedDeltaTime < seconds) {
      Frames(1);
      ++frames;
    }
    return frames * Time::kFixedDeltaTime;
  }
};

TEST_F(SweepScriptTest, EachWaitIsDrawnBetweenItsBoundsAndStartsAsTheSweeperTurnsHome) {
  // Hallway locations (the first three of five) close by, so outings are short.
  AILocationSelectorScript& selector =
      Selector({{10, 0, 0}, {0, 0, 10}, {-10, 0, 0}, {40, 0, 40}, {-40, 0, 40}});
  SweepScript& sweep = Sweeper({0, 0, -20}, &selector);
  Frames(1);
  EXPECT_EQ(sweep.origin, Vec3(0, 0, -20));
  for (int outing = 0; outing < 3; ++outing) {
    const float wait = sweep.waitTime;
    EXPECT_GE(wait, 30.0f);
    EXPECT_LE(wait, 60.0f);
    const float waited = RunUntil([&] { return sweep.active; }, 70);
    EXPECT_NEAR(waited, wait, 0.05f) << "outing " << outing;
    RunUntil([&] { return !sweep.active; }, 60);
    ASSERT_FALSE(sweep.active) << "outing " << outing << " never turned home";
    EXPECT_TRUE(FlatNear(sweep.agent->destination(), sweep.origin));
  }
}

TEST_F(SweepScriptTest, AnOutingTakesFourHallwayTargetsThenReturnsHome) {
  const std::vector<Vec3> hallway = {{20, 0, 0}, {0, 0, 20}, {-20, 0, 0}};
  AILocationSelectorScript& selector =
      Selector({hallway[0], hallway[1], hallway[2], {50, 0, 50}, {-50, 0, 50}});
  SweepScript& sweep = Sweeper({0, 0, -20}, &selector);
  Frames(1);
  sweep.waitTime = 0;
  std::vector<Vec3> targets;
  Vec3 last{1e9f};
  bool left = false, home = false;
  RunUntil(
      [&] {
        const Vec3 d = sweep.agent->destination();
        if (sweep.active && !FlatNear(d, last, 0.01f)) {
          targets.push_back(d);
          last = d;
        }
        left = left || !FlatNear(sweep.transform().position(), sweep.origin, 5);
        home = left && !sweep.active && FlatNear(sweep.transform().position(), sweep.origin);
        return home;
      },
      60);
  ASSERT_TRUE(home);
  // Successive draws may repeat a location; then the destination does not change and the
  // sweeper only waits out its cool-down, so up to four distinct moves are seen.
  ASSERT_GE(targets.size(), 1u);
  EXPECT_LE(targets.size(), 4u);
  for (const Vec3& t : targets) {
    EXPECT_TRUE(std::any_of(hallway.begin(), hallway.end(), [&](Vec3 h) { return FlatNear(t, h); }))
        << "only hallway locations are drawn";
  }
  EXPECT_EQ(sweep.wanders, 0);
}

TEST_F(SweepScriptTest, ABlockedSweeperTakesItsNextTargetOnceItsCoolDownRunsOut) {
  AILocationSelectorScript& selector = Selector({{20, 0, 0}, {0, 0, 20}, {-20, 0, 0}});
  SweepScript& sweep = Sweeper({0, 0, -20}, &selector);
  Frames(1);
  sweep.agent->speed = 0;  // it cannot move at all
  sweep.waitTime = 0;
  Frames(1);
  ASSERT_TRUE(sweep.active);
  EXPECT_EQ(sweep.wanders, 1);
  // Each draw waits one second of cool-down; the fifth turns it home at once.
  const float took = RunUntil([&] { return !sweep.active; }, 10);
  EXPECT_NEAR(took, 4.0f, 0.2f);
  EXPECT_TRUE(FlatNear(sweep.agent->destination(), sweep.origin));
}

TEST_F(SweepScriptTest, EveryEntryOfThePlayerOrACharacterPlaysTheSweepAgain) {
  SweepScript& sweep = Sweeper({0, 0, 0}, nullptr);
  sweep.aud_Sweep.path = "sweep";
  sweep.aud_Sweep.asset = AudioClip::FromSamples(std::vector<float>(22050, 0.1f), 1, 22050);
  Frames(1);
  sweep.t1 = sweep.t2 = 1000;
  sweep.waitTime = 1000;
  GameObject& player = Player({10, 0, 0});
  GameObject& crate = Object("Crate", {-10, 0, 0});
  crate.AddComponent<Rigidbody>().isKinematic = true;
  crate.AddComponent<BoxCollider>().SetTrigger(true);
  AudioSource* device = sweep.audioDevice.get();
  ASSERT_TRUE(device);
  for (int visit = 0; visit < 2; ++visit) {
    device->Stop();
    crate.transform().SetPosition({0.5f, 0, 0});
    Frames(2);
    EXPECT_FALSE(device->isPlaying()) << "an untagged object is not swept";
    crate.transform().SetPosition({-10, 0, 0});
    player.transform().SetPosition({0.5f, 0, 0});
    Frames(2);
    EXPECT_TRUE(device->isPlaying()) << "visit " << visit;
    player.transform().SetPosition({10, 0, 0});
    Frames(2);
  }
}

}  // namespace
}  // namespace sn::testing
