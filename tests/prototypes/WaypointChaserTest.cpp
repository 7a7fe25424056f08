// The waypoint chaser and its companions in small worlds: the chaser's jumps along its path,
// the waypoints' two-way links, the camera-facing figure and the wandering test agent.

#include <gtest/gtest.h>

#include <string>

#include "PrototypeFixture.h"
#include "game/characters/AILocationSelectorScript.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "prototypes/AgentTest.h"
#include "prototypes/WayPoint.h"
#include "prototypes/ZukBillboard.h"
#include "prototypes/ZukVarno.h"

namespace sn {
namespace {

class WaypointChaserTest : public PrototypeFixture {
 protected:
  /// A corridor along +z from z = -2 to 42 and, apart from it, an island at x = 30.
  void Corridor() {
    Floor(Vec3(0, 0, 20), Vec3(4, 1, 44));
    Floor(Vec3(30, 0, 0), Vec3(4, 1, 4));
  }
  /// A stand-in for the player: a PlayerController without a body, at `position`.
  PlayerController& Target(Vec3 position) {
    GameObject& o = engine->CreateObject("Player");
    o.transform().SetPosition(position);
    return o.AddComponent<PlayerController>();
  }
  ZukVarno& Chaser(Vec3 position) {
    GameObject& o = engine->CreateObject("Zuk Varno");
    o.transform().SetPosition(position);
    NavMeshAgent& agent = o.AddComponent<NavMeshAgent>();
    agent.speed = 0;
    ZukVarno& chaser = o.AddComponent<ZukVarno>();
    chaser.agent = &agent;
    return chaser;
  }
  WayPoint& Point(const std::string& name, Vec3 position) {
    GameObject& o = engine->CreateObject(name);
    o.transform().SetPosition(position);
    return o.AddComponent<WayPoint>();
  }
  static Vec3 At(const Component& c) { return c.transform().position(); }
};

TEST_F(WaypointChaserTest, JumpsTwoUnitsAlongThePathEveryTwoSeconds) {
  Corridor();
  ASSERT_TRUE(Bake());
  Target(Vec3(0, 1, 30));
  ZukVarno& chaser = Chaser(Vec3(0, 0, 0));
  Steps(1);  // the first jump comes at once
  EXPECT_NEAR(At(chaser).z, 2, 0.05f);
  EXPECT_TRUE(Logged("Move to (0.00, 0.00, 2.00)"));
  Seconds(1.9f);
  EXPECT_NEAR(At(chaser).z, 2, 0.05f);
  Seconds(0.2f);
  EXPECT_NEAR(At(chaser).z, 4, 0.05f);
  Seconds(4);
  EXPECT_NEAR(At(chaser).z, 8, 0.05f);
  EXPECT_NEAR(At(chaser).x, 0, 0.05f);
  ASSERT_FALSE(chaser.path.empty());
  EXPECT_NEAR(chaser.path.back().z, 30, 0.1f);
}

TEST_F(WaypointChaserTest, AShortPathEndsAtItsLastCornerOrJustBeyondTheTarget) {
  Corridor();
  ASSERT_TRUE(Bake());
  const struct {
    const char* name;
    Vec3 target;
    Vec3 landing;
  } cases[] = {
      // The last corner lies a unit below a raised target: the chaser lands on it.
      {"raised target", {0, 1, 1.5f}, {0, 0, 1.5f}},
      // The last corner is the target itself: the chaser lands 0.3 beyond it.
      {"target on the ground", {0, 0, 1.5f}, {0, 0, 1.8f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerController& target = Target(c.target);
    ZukVarno& chaser = Chaser(Vec3(0, 0, 0));
    Steps(1);
    EXPECT_NEAR(math::Distance(At(chaser), c.landing), 0, 0.05f);
    engine->Destroy(chaser.gameObject());
    engine->Destroy(target.gameObject());
    Steps(1);
  }
}

TEST_F(WaypointChaserTest, WithoutAPathItAsksEveryFrameAndNeverMoves) {
  Corridor();
  ASSERT_TRUE(Bake());
  PlayerController& target = Target(Vec3(30, 1, 0));  // on the island
  ZukVarno& chaser = Chaser(Vec3(0, 0, 0));
  Seconds(5);
  EXPECT_LT(math::Distance(At(chaser), Vec3(0, 0, 0)), 0.01f);  // seated on the mesh only
  EXPECT_FALSE(Logged("Move to"));
  EXPECT_FALSE(chaser.SearchForPlayer());

  // The next frame after the target becomes reachable brings a jump, with no two-second wait.
  target.transform().SetPosition(Vec3(0, 1, 10));
  Steps(1);
  EXPECT_NEAR(At(chaser).z, 2, 0.05f);

  chaser.target = nullptr;
  EXPECT_FALSE(chaser.SearchForPlayer());
}

TEST_F(WaypointChaserTest, StartFindsTheTargetAndTheNearestWaypoint) {
  Corridor();
  ASSERT_TRUE(Bake());
  PlayerController& target = Target(Vec3(0, 1, 30));
  Point("Far", Vec3(0, 0, 20));
  WayPoint& nearA = Point("Near A", Vec3(0, 0, 4));
  Point("Near B", Vec3(0, 0, -4));  // as near: the first found stays
  ZukVarno& chaser = Chaser(Vec3(0, 0, 0));
  Steps(1);
  EXPECT_EQ(chaser.target.get(), &target);
  EXPECT_EQ(chaser.allWPs.size(), 3u);
  EXPECT_EQ(chaser.wp1.get(), &nearA);
}

TEST_F(WaypointChaserTest, LinksBecomeTwoWayWithoutDuplicates) {
  WayPoint& a = Point("A", Vec3(0));
  WayPoint& b = Point("B", Vec3(1, 0, 0));
  WayPoint& c = Point("C", Vec3(2, 0, 0));
  WayPoint& lone = Point("Lone", Vec3(3, 0, 0));
  a.links = {&b, &b};   // listed twice
  b.links = {&c, &a};   // already back to a
  c.links = {nullptr};  // a broken reference is passed over
  Steps(1);
  const auto names = [](const WayPoint& wp) {
    std::string out;
    for (const Ref<WayPoint>& l : wp.links)
      out += l ? l->name() + " " : "- ";
    return out;
  };
  EXPECT_EQ(names(a), "B B ");
  EXPECT_EQ(names(b), "C A ");
  EXPECT_EQ(names(c), "- B ");
  EXPECT_EQ(names(lone), "");
}

TEST_F(WaypointChaserTest, BillboardTurnsWithTheCameraIncludingItsRoll) {
  GameObject& eye = engine->CreateObject("Eye");
  eye.SetTag("MainCamera");
  eye.AddComponent<Camera>();
  eye.transform().SetRotation(math::FromEuler(Vec3(20, 130, 15)));
  GameObject& figure = engine->CreateObject("Figure");
  figure.transform().SetPosition(Vec3(5, 1, 5));
  figure.AddComponent<ZukBillboard>();  // no camera set: the main camera
  Frames(1);
  EXPECT_NEAR(math::Angle(figure.transform().rotation(), eye.transform().rotation()), 0, 0.1f);
  eye.transform().SetRotation(math::FromEuler(Vec3(0, 10, 0)));
  Frames(1);
  EXPECT_NEAR(math::Angle(figure.transform().rotation(), eye.transform().rotation()), 0, 0.1f);
}

TEST_F(WaypointChaserTest, TestAgentWalksToThePlayerInSightAndWandersOtherwise) {
  Floor(Vec3(0, 0, 0), Vec3(40, 1, 40));
  PlayerController& player = Player(Vec3(0, 1, 10));
  GameObject& marker = engine->CreateObject("Wander Target");
  AILocationSelectorScript& selector = marker.AddComponent<AILocationSelectorScript>();
  selector.newLocation.clear();
  GameObject& spot = engine->CreateObject("Spot");
  spot.transform().SetPosition(Vec3(-15, 0, -15));
  selector.newLocation.emplace_back(&spot.transform());
  ASSERT_TRUE(Bake());

  GameObject& o = engine->CreateObject("Agent Test");
  o.transform().SetPosition(Vec3(0, 1, 0));
  NavMeshAgent& agent = o.AddComponent<NavMeshAgent>();
  agent.speed = 0;  // stands still, so it keeps looking from one place
  AgentTest& tester = o.AddComponent<AgentTest>();
  tester.player = &player.transform();
  tester.wanderTarget = &marker.transform();
  tester.wanderer = &selector;
  Steps(2);
  EXPECT_TRUE(tester.db);
  EXPECT_NEAR(agent.destination().z, 10, 0.1f);

  // A wall between them: not seen; once the cool-down is over it wanders.
  Block(Vec3(0, 1.5f, 5), Vec3(6, 3, 0.5f), Vec3(0), false);
  Steps(2);
  EXPECT_FALSE(tester.db);
  Seconds(1.1f);
  EXPECT_NEAR(agent.destination().x, -15, 0.5f);
  EXPECT_NEAR(agent.destination().z, -15, 0.5f);
}

}  // namespace
}  // namespace sn
