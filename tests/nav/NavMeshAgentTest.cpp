/*
 * Drives navigation agents frame by frame over baked test worlds and checks where they end up, how
 * fast they go and what their paths report. Most tests place an agent, give it a destination, run
 * a stretch of simulated time and compare the position with distances worked out from speed and
 * time. A small helper component writes velocities into an agent from outside, which shows how
 * carried movement and the agent's own steering take turns. The mesh is baked in the fixture
 * constructors, before agents are created, because a destination needs ground to plan on.
 */
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "NavFixture.h"
#include "platform/scene/SceneDump.h"

namespace sn::testing {
namespace {

// Writes a velocity into an agent in every Update, as a pushing component does.
class Pusher : public Component {
  SN_COMPONENT(Pusher, Component)
 public:
  Ref<NavMeshAgent> agent;
  Vec3 push{0};
  // Writes anew in each frame while enabled, since a written velocity replaces steering for one
  // frame only. Disabling the component therefore hands control back to the agent.
  void Update() override {
    if (agent) agent->SetVelocity(push);
  }
};

class NavMeshAgentTest : public WallWorld {
 protected:
  // Uses EXPECT because googletest's ASSERT macros return from the function, which a constructor
  // does not allow.
  NavMeshAgentTest() { EXPECT_TRUE(Bake()); }
};

TEST_F(NavMeshAgentTest, WalksRoundTheWallToItsDestination) {
  NavMeshAgent& agent = Agent(Vec3(0, 0, -5), 4);
  const Vec3 goal(0, 0, 5);
  ASSERT_TRUE(agent.SetDestination(goal));
  EXPECT_TRUE(agent.hasPath());
  EXPECT_FALSE(agent.pathPending());
  EXPECT_EQ(agent.pathStatus(), NavPathStatus::Complete);
  // The straight distance is 10. Going round the wall's end at x = 4 takes at least 2 * sqrt(4 * 4
  // + 5 * 5), about 12.8, so more than 11 means the detour is counted.
  const float planned = agent.remainingDistance();
  EXPECT_GT(planned, 11.0f);
  bool facedAlong = false;
  float topSpeed = 0;
  Vec3 last = agent.transform().position();
  for (int i = 0; i < 6 * 60; ++i) {
    engine.RunFrame(kFrame);
    const Vec3 p = agent.transform().position();
    // Never through the wall (x < 4 at z = 0 is wall).
    if ((last.z < 0) != (p.z < 0)) {
      // A change of sign in z marks the frame that crosses the wall's line. One step is at most 4
      // / 60, about 0.07 units, so the larger x of its two ends is close to the crossing point;
      // the extra 0.2 asks for clearance from the wall's end.
      EXPECT_GT(std::max(p.x, last.x), 4.2f);
    }
    topSpeed = std::max(topSpeed, glm::length(agent.velocity()));
    // The speed test comes first because normalising a zero velocity gives NaN. A dot product
    // above 0.9 means facing within about 26 degrees of the movement.
    if (glm::length(agent.velocity()) > 1 &&
        glm::dot(agent.transform().forward(), glm::normalize(agent.velocity())) > 0.9f) {
      facedAlong = true;
    }
    last = p;
  }
  EXPECT_NEAR(glm::distance(agent.transform().position(), goal), 0, 0.01f);
  EXPECT_LE(topSpeed, 4.0f + 1e-3f);
  EXPECT_GT(topSpeed, 3.9f);
  EXPECT_TRUE(facedAlong);
  EXPECT_EQ(agent.velocity(), Vec3(0));
  EXPECT_NEAR(agent.remainingDistance(), 0, 1e-3f);
}

TEST_F(NavMeshAgentTest, DumpShowsWhereTheAgentHeadsAndHowFast) {
  NavMeshAgent& agent = Agent(Vec3(0, 0, -5), 4);
  // Takes a fresh dump on each call and returns the state of the first agent found, which is
  // enough as the test has just one. Without an agent it returns an empty object, whose missing
  // "hasPath" is null and so does not equal false.
  const auto state = [&] {
    const nlohmann::json dump = SceneDump::Dump(engine);
    for (const auto& o : dump["objects"]) {
      for (const auto& c : o["components"]) {
        if (c["type"] == "NavMeshAgent") return c["state"];
      }
    }
    return nlohmann::json::object();
  };
  EXPECT_EQ(state()["hasPath"], false);
  ASSERT_TRUE(agent.SetDestination(Vec3(0, 0, 5)));
  for (int i = 0; i < 10; ++i)
    engine.RunFrame(kFrame);
  const auto walking = state();
  EXPECT_EQ(walking["hasPath"], true);
  EXPECT_NEAR(walking["destination"][2].get<double>(), 5, 0.05);
  // Read with no frame run since the dump, so the two velocities can be compared exactly.
  const Vec3 v = agent.velocity();
  EXPECT_GT(glm::length(v), 1.0f);
  EXPECT_EQ(walking["velocity"], nlohmann::json::array({v.x, v.y, v.z}));
}

// The agent has 8 units to go and should stop after 7. Speeding up and braking take half a second
// and half a unit each, the 6 units between take 3 seconds, so the 7.25 seconds run here leave
// ample time.
TEST_F(NavMeshAgentTest, AccelerationAndStoppingDistanceShapeTheWalk) {
  NavMeshAgent& agent = Agent(Vec3(-2, 0, -5), 2);
  agent.acceleration = 4;
  agent.stoppingDistance = 1;
  ASSERT_TRUE(agent.SetDestination(Vec3(6, 0, -5)));
  Run(0.25f);
  EXPECT_NEAR(agent.currentSpeed(), 1.0f, 0.05f);  // 4 units/s^2 for a quarter second
  Run(1);
  EXPECT_NEAR(agent.currentSpeed(), 2.0f, 1e-4f);  // capped at speed
  Run(6);
  EXPECT_NEAR(agent.transform().position().x, 5, 0.01f);  // 1 unit short of the end
  EXPECT_EQ(agent.velocity(), Vec3(0));
  // Stopping short of the end is not the same as finishing: the path stays until it is reset or
  // replaced.
  EXPECT_TRUE(agent.hasPath());
}

// One way to hold an agent still and its exact undoing. The release must restore what the hold
// changed, or the agent will not reach its goal in the last part of the test.
struct StillCase {
  const char* name;
  void (*hold)(Engine&, NavMeshAgent&);
  void (*release)(Engine&, NavMeshAgent&);
};

class StandStillTest : public NavMeshAgentTest, public ::testing::WithParamInterface<StillCase> {};

TEST_P(StandStillTest, AgentKeepsItsPathAndWaits) {
  NavMeshAgent& agent = Agent(Vec3(6, 0, -5), 3);
  ASSERT_TRUE(agent.SetDestination(Vec3(6, 0, 5)));
  Run(0.2f);
  const Vec3 before = agent.transform().position();
  // Makes sure the agent was really walking before it is held: 0.2 seconds at speed 3 is about 0.6
  // units, twice what is asked for.
  ASSERT_GT(before.z, -5 + 0.3f);
  GetParam().hold(engine, agent);
  Run(1);
  // Exact equality, so even a tiny drift while waiting fails.
  EXPECT_EQ(agent.transform().position(), before);
  EXPECT_TRUE(agent.hasPath());
  EXPECT_EQ(agent.destination(), Vec3(6, 0, 5));
  GetParam().release(engine, agent);
  // About 9.4 units remain, a little over 3 seconds at speed 3.
  Run(5);
  EXPECT_NEAR(glm::distance(agent.transform().position(), Vec3(6, 0, 5)), 0, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StandStillTest,
    ::testing::Values(StillCase{"SpeedZero", [](Engine&, NavMeshAgent& a) { a.speed = 0; },
                                [](Engine&, NavMeshAgent& a) { a.speed = 3; }},
                      StillCase{"Stopped", [](Engine&, NavMeshAgent& a) { a.SetStopped(true); },
                                [](Engine&, NavMeshAgent& a) { a.SetStopped(false); }},
                      StillCase{"TimeScaleZero",
                                [](Engine& e, NavMeshAgent&) { e.time().SetTimeScale(0); },
                                [](Engine& e, NavMeshAgent&) { e.time().SetTimeScale(1); }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(NavMeshAgentTest, WarpSnapsOntoTheGroundAndClearsThePath) {
  NavMeshAgent& agent = Agent(Vec3(6, 0, -5));
  agent.baseOffset = 1;
  ASSERT_TRUE(agent.SetDestination(Vec3(6, 0, 5)));
  // The target floats 2.5 above the floor, so the height that comes out must be taken from the
  // mesh and not from the argument.
  ASSERT_TRUE(agent.Warp(Vec3(-6, 2.5f, 6)));
  EXPECT_NEAR(agent.transform().position().x, -6, 1e-4f);
  EXPECT_NEAR(agent.transform().position().y, 1, 0.15f);  // the ground plus the base offset
  EXPECT_FALSE(agent.hasPath());
  // Runs on for a while to show that the old order toward (6, 0, 5) does not pull the agent away
  // again.
  Run(0.5f);
  EXPECT_NEAR(agent.transform().position().x, -6, 1e-4f);
  // A point nowhere near the mesh is refused and the agent stays.
  const Vec3 at = agent.transform().position();
  EXPECT_FALSE(agent.Warp(Vec3(200, 0, 0)));
  EXPECT_EQ(agent.transform().position(), at);
  EXPECT_TRUE(agent.isOnNavMesh());
}

TEST_F(NavMeshAgentTest, InactiveAgentTakesNoOrdersAndStartsCleanWhenActivated) {
  NavMeshAgent& agent = Agent(Vec3(6, 0, -5));
  agent.gameObject().SetActive(false);
  // Orders given while inactive are refused, not kept for later, which is why there is no path
  // after activation below.
  EXPECT_FALSE(agent.SetDestination(Vec3(6, 0, 5)));
  EXPECT_FALSE(agent.Warp(Vec3(-6, 0, 5)));
  Run(0.5f);
  EXPECT_EQ(agent.transform().position(), Vec3(6, 0, -5));
  agent.gameObject().SetActive(true);
  EXPECT_FALSE(agent.hasPath());
  ASSERT_TRUE(agent.SetDestination(Vec3(6, 0, 5)));
  Run(4);
  EXPECT_NEAR(glm::distance(agent.transform().position(), Vec3(6, 0, 5)), 0, 0.01f);
}

TEST_F(NavMeshAgentTest, WrittenVelocityOverridesSteeringForThatFrame) {
  NavMeshAgent& agent = Agent(Vec3(6, 0, -5), 2);
  agent.updateRotation = false;
  ASSERT_TRUE(agent.SetDestination(Vec3(-6, 0, -5)));  // to the left...
  Pusher& pusher = engine.CreateObject("Pusher").AddComponent<Pusher>();
  pusher.agent = &agent;
  pusher.push = Vec3(0, 0, -3);  // ...but carried toward -z
  Run(1);
  // One second at 3 units per second takes z from -5 to -8. An unchanged x shows that the push
  // replaces steering instead of being added to it.
  EXPECT_NEAR(agent.transform().position().z, -8, 0.02f);
  EXPECT_NEAR(agent.transform().position().x, 6, 0.02f);
  EXPECT_EQ(agent.velocity(), Vec3(0, 0, -3));
  // Carried into the floor's edge: it slides along, never off the mesh.
  Run(2);
  // Two more seconds would carry it to z = -14, but the floor ends at -10 and the mesh stops short
  // of that edge.
  EXPECT_GT(agent.transform().position().z, -10 + 0.4f);
  // Without the push the agent's own steering takes it to its destination.
  pusher.SetEnabled(false);
  // The way back is about 13 units, some 6.5 seconds at speed 2.
  Run(8);
  EXPECT_NEAR(glm::distance(agent.transform().position(), Vec3(-6, 0, -5)), 0, 0.01f);
  // At time scale 0 a written velocity moves nothing.
  pusher.SetEnabled(true);
  engine.time().SetTimeScale(0);
  const Vec3 at = agent.transform().position();
  Run(0.5f);
  EXPECT_EQ(agent.transform().position(), at);
}

TEST_F(NavMeshAgentTest, CarriedAgentKeepsItsPathAndPlansOnceWhenItSteersAgain) {
  NavMeshAgent& agent = Agent(Vec3(6, 0, -5), 2);
  const Vec3 goal(-6, 0, 5);
  ASSERT_TRUE(agent.SetDestination(goal));
  Pusher& pusher = engine.CreateObject("Pusher").AddComponent<Pusher>();
  pusher.agent = &agent;
  pusher.push = Vec3(0, 0, -2);
  // Taken after SetDestination, so the search for the first plan is not part of the difference.
  const uint64_t searches = world->pathSearchCount();
  Run(1);
  // Being carried off its way must not cost a search per frame; the path is kept as it is until
  // steering resumes.
  EXPECT_EQ(world->pathSearchCount(), searches);
  EXPECT_TRUE(agent.hasPath());
  EXPECT_EQ(agent.pathStatus(), NavPathStatus::Complete);
  pusher.SetEnabled(false);
  engine.RunFrame(kFrame);
  // A single frame of steering has to bring exactly one search, made from where the push left the
  // agent.
  EXPECT_EQ(world->pathSearchCount(), searches + 1);
  // From about (6, 0, -7) round the wall to the goal is some 19 units, between 9 and 10 seconds at
  // speed 2.
  Run(12);
  EXPECT_NEAR(glm::distance(agent.transform().position(), goal), 0, 0.01f);
}

TEST_F(NavMeshAgentTest, AgentWaitingAtItsEndWalksToANudgedDestination) {
  NavMeshAgent& agent = Agent(Vec3(6, 0, -5), 3);
  ASSERT_TRUE(agent.SetDestination(Vec3(6, 0, -2)));
  Run(2);
  ASSERT_NEAR(glm::distance(agent.transform().position(), Vec3(6, 0, -2)), 0, 0.01f);
  const uint64_t searches = world->pathSearchCount();
  ASSERT_TRUE(agent.SetDestination(Vec3(6.5f, 0, -2)));  // slides the path's end
  // An unchanged count shows that a small move of the destination alters the existing path without
  // a new search.
  EXPECT_EQ(world->pathSearchCount(), searches);
  // The agent had already come to rest, so this also checks that the nudge sets it walking again.
  Run(1);
  EXPECT_NEAR(glm::distance(agent.transform().position(), Vec3(6.5f, 0, -2)), 0, 0.01f);
}

TEST_F(NavMeshAgentTest, RemainingDistanceFollowsEveryChangeOfThePath) {
  NavMeshAgent& agent = Agent(Vec3(6, 0, -5), 3);
  Pusher& pusher = engine.CreateObject("Pusher").AddComponent<Pusher>();
  pusher.agent = &agent;
  pusher.push = Vec3(1, 0, 1);
  pusher.SetEnabled(false);
  // The reference value: the length summed over the corners the agent reports. With fewer than two
  // corners the loop adds nothing, so an agent without a path gives 0.
  const auto alongCorners = [&] {
    const std::vector<Vec3> pts = agent.corners();
    float total = 0;
    for (size_t i = 1; i < pts.size(); ++i)
      total += glm::distance(pts[i - 1], pts[i]);
    return total;
  };
  // The steps run in this order on one agent, and each starts from the state the one before left
  // behind, so moving or removing one changes what the later ones test.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"planned", [&] { agent.SetDestination(Vec3(-6, 0, 5)); }},
      {"walked", [&] { Run(0.5f); }},
      {"destination nudged", [&] { agent.SetDestination(Vec3(-6.5f, 0, 5)); }},
      {"sent elsewhere", [&] { agent.SetDestination(Vec3(-6, 0, -8)); }},
      {"carried",
       [&] {
         pusher.SetEnabled(true);
         Run(0.2f);
         // Switched off before the comparison, so the distance is checked while the agent is still
         // where the push left it and has not steered yet.
         pusher.SetEnabled(false);
       }},
      {"steering again", [&] { Run(0.1f); }},
      {"moved by other code",
       [&] {
         agent.transform().SetPosition(Vec3(8, 0, 6));
         // One frame lets the agent notice that its transform was moved from outside.
         engine.RunFrame(kFrame);
       }},
      {"arrived", [&] { Run(8); }},
      {"warped", [&] { agent.Warp(Vec3(0, 0, -8)); }},
      {"planned again", [&] { agent.SetDestination(Vec3(0, 0, 8)); }},
      {"path reset", [&] { agent.ResetPath(); }},
  };
  for (const auto& [what, change] : changes) {
    change();
    // Asked first, while the length is not yet known.
    for (const float limit : {0.0f, 0.25f, 2.0f, 6.0f, 40.0f})
      EXPECT_EQ(agent.RemainingDistanceAtMost(limit), alongCorners() <= limit) << what << limit;
    // Asked after the limits because computing the full length first could hide a mistake in the
    // shorter answer. The comparison is exact, so a length left over from before the change fails.
    EXPECT_EQ(agent.remainingDistance(), alongCorners()) << what;
  }
}

// A slalom of walls just before the end: an agent that brakes late starts to slow while the end
// is still several corners ahead, and never runs faster than it can stop.
class SlalomWorld : public NavFixture {
 protected:
  SlalomWorld() {
    Floor(Vec3(0), Vec3(40, 0, 10));
    for (int i = 0; i < 4; ++i) {
      // Walls are 7 deep on a floor 10 deep, so a shift of -1.5 covers z from -5 to 2 and a shift
      // of 1.5 covers -2 to 5. The 3-unit gaps thus alternate between the two sides and force a
      // bend at each wall.
      const float side = i % 2 == 0 ? -1.5f : 1.5f;
      Wall(Vec3(8.0f + 2.5f * static_cast<float>(i), 0, side), Vec3(0.5f, 0, 7));
    }
    EXPECT_TRUE(Bake());
  }
};

TEST_F(SlalomWorld, BrakingStartsForAnEndManyCornersAhead) {
  NavMeshAgent& agent = Agent(Vec3(-18, 0, 0), 8);
  agent.acceleration = 2;  // about 16 units to stop from top speed
  const Vec3 goal(18, 0, 0);
  ASSERT_TRUE(agent.SetDestination(goal));
  // The agent's position and the end account for two, leaving at least five bends in between.
  ASSERT_GE(agent.corners().size(), 7u);
  size_t cornersWhenSlowing = 0;
  float topSpeed = 0;
  // The 20 seconds are only a limit against an endless loop; the walk normally ends when no
  // distance remains.
  for (int i = 0; i < 20 * 60 && agent.remainingDistance() > 1e-3f; ++i) {
    engine.RunFrame(kFrame);
    const float speed = agent.currentSpeed();
    // Records the corner count once, at the first drop in speed after nearly full speed was
    // reached, so that slower frames during the start are not taken for braking.
    if (cornersWhenSlowing == 0 && topSpeed > 7.9f && speed < topSpeed - 1e-3f)
      cornersWhenSlowing = agent.corners().size();
    topSpeed = std::max(topSpeed, speed);
    // The speed from which the rest of the path still gives room to stop, a little over for the
    // steps' lag (which grows as the speed falls to nothing at the end).
    const float rest = agent.remainingDistance();
    // With 4 units left the limit is sqrt(2 * 2 * 4) = 4, plus 0.1. The last 2 units are left out
    // because there the lag outweighs that margin.
    if (rest > 2) {
      ASSERT_LE(speed, std::sqrt(2 * agent.acceleration * rest) + 0.1f) << "frame " << i;
    }
  }
  EXPECT_GT(topSpeed, 7.9f);
  EXPECT_GT(cornersWhenSlowing, 4u);  // the agent, then more than three corners
  EXPECT_NEAR(glm::distance(agent.transform().position(), goal), 0, 0.01f);
}

TEST_F(NavMeshAgentTest, MovingTheTransformReseatsTheAgentOnItsWay) {
  NavMeshAgent& agent = Agent(Vec3(6, 0, -5), 3);
  ASSERT_TRUE(agent.SetDestination(Vec3(-6, 0, 6)));
  Run(0.2f);
  agent.transform().SetPosition(Vec3(-8, 0.5f, 3));  // moved by other code
  // Three frames at speed 3 move the agent 0.15 units at most, so staying within 0.3 of x = -8
  // shows it was not pulled back to its old place on the path.
  Run(0.05f);
  EXPECT_NEAR(agent.transform().position().x, -8, 0.3f);
  EXPECT_TRUE(agent.hasPath());
  // The new place is already on the goal's side of the wall, so about 3.6 units remain and a way
  // planned from here arrives in time.
  Run(4);
  EXPECT_NEAR(glm::distance(agent.transform().position(), Vec3(-6, 0, 6)), 0, 0.01f);
}

TEST_F(NavMeshAgentTest, CornersStartAtTheAgentAndEndAtTheDestination) {
  NavMeshAgent& agent = Agent(Vec3(0, 0, -5));
  EXPECT_TRUE(agent.corners().empty());
  EXPECT_EQ(agent.remainingDistance(), 0);
  ASSERT_TRUE(agent.SetDestination(Vec3(0, 0, 5)));
  const std::vector<Vec3> corners = agent.corners();
  // With the wall between start and goal there must be at least one bend besides the two ends.
  ASSERT_GE(corners.size(), 3u);
  EXPECT_NEAR(glm::distance(corners.front(), agent.transform().position()), 0, 1e-3f);
  EXPECT_NEAR(glm::distance(corners.back(), Vec3(0, 0, 5)), 0, 0.15f);
  // Corner 0 is the agent itself, so the next point to walk to is corner 1.
  EXPECT_EQ(agent.steeringTarget(), corners[1]);
  NavPath path;
  ASSERT_TRUE(agent.CalculatePath(Vec3(0, 0, 5), path));
  EXPECT_EQ(path.corners.size(), corners.size());
  agent.ResetPath();
  EXPECT_FALSE(agent.hasPath());
  // Without a path the destination reads as the agent's own position.
  EXPECT_EQ(agent.destination(), agent.transform().position());
}

// The target moves first, then the order is renewed, then the frame runs, so the agent steers by a
// goal that is current in each step.
TEST_F(NavMeshAgentTest, RenewingTheDestinationEveryStepFollowsAMovingTarget) {
  NavMeshAgent& chaser = Agent(Vec3(-8, 0, -8), 5);
  Vec3 target(8, 0, -8);
  for (int i = 0; i < 4 * 60; ++i) {
    // From -8 to 8 at 4 units per second takes 4 seconds, the 240 frames of the loop; the minimum
    // keeps rounding from carrying it past 8.
    target.z = std::min(8.0f, target.z + 4 * kFrame);  // walks up the right side
    chaser.SetDestination(target);
    engine.RunFrame(kFrame);
  }
  // The target now stands still, and the faster chaser has up to 15 units of walking to close the
  // gap.
  Run(3);
  EXPECT_NEAR(glm::distance(chaser.transform().position(), target), 0, 0.01f);
}

TEST(NavMeshAgentDeterminism, SameInputGivesTheSameWalk) {
  // Builds a complete engine, world and agent on each call, so that no simulation state carries
  // over from the first walk to the second.
  auto walk = [] {
    Engine engine;
    Log::Get().SetStderrEnabled(false);
    NavigationWorld& world = engine.AddService(std::make_unique<NavigationWorld>());
    Scene& scene = engine.CreateEmptyScene("D");
    GameObject& floor = engine.CreateObject("Floor");
    floor.SetStatic(true);
    floor.transform().SetPosition(Vec3(0, -0.5f, 0));
    floor.AddComponent<NavBox>().size = Vec3(20, 1, 20);
    GameObject& wall = engine.CreateObject("Wall");
    wall.SetStatic(true);
    wall.transform().SetPosition(Vec3(-3, 1.5f, 0));
    NavBox& w = wall.AddComponent<NavBox>();
    w.size = Vec3(14, 3, 0.5f);
    w.walkable = false;
    world.Bake(scene);
    NavMeshAgent& a = engine.CreateObject("A").AddComponent<NavMeshAgent>();
    a.transform().SetPosition(Vec3(0, 0, -5));
    a.SetDestination(Vec3(0, 0, 5));
    for (int i = 0; i < 100; ++i)
      engine.RunFrame(kFrame);
    // Restored by hand because this test has no fixture whose destructor would do it; the log is
    // shared by the whole process.
    Log::Get().SetStderrEnabled(true);
    return a.transform().position();
  };
  // Compares floats exactly: a difference in the last bit, say from an unsteady order of work,
  // counts as a failure.
  EXPECT_EQ(walk(), walk());
}

}  // namespace
}  // namespace sn::testing
