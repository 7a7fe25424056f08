/*
 * Builds small scenes of floors, walls and colliders, bakes them into a mesh and asks that mesh
 * for paths, nearest points and rays. The scene has to be complete before the bake, because the
 * queries and agents see only what the bake took in. The expected numbers come from the scenes'
 * own sizes, widened or narrowed a little for the coarseness of the mesh. The later tests turn to
 * what goes into a bake: which objects count, what the scene's settings change and what happens
 * when there is no ground.
 */
#include <fstream>

#include "NavFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/SceneSettings.h"

namespace sn::testing {
namespace {

using NavMeshQueryTest = WallWorld;

TEST_F(NavMeshQueryTest, PathLeadsRoundTheWallWithCorners) {
  ASSERT_TRUE(Bake());
  EXPECT_GT(world->polygonCount(), 0);
  NavPath path;
  ASSERT_TRUE(world->CalculatePath(Vec3(0, 0, -5), Vec3(0, 0, 5), path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  // Start, end and at least one bend: a path of two corners would run straight through the wall.
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(glm::distance(path.corners.front(), Vec3(0, 0, -5)), 0, 0.2f);
  EXPECT_NEAR(glm::distance(path.corners.back(), Vec3(0, 0, 5)), 0, 0.2f);
  // The inner corners hug the wall's end: past x = 4 by about the agent radius.
  for (size_t i = 1; i + 1 < path.corners.size(); ++i) {
    EXPECT_GT(path.corners[i].x, 4.2f);
    EXPECT_LT(path.corners[i].x, 5.5f);
  }
  // The straight line is 10 long. A bend at x = 4.2 on the wall's line makes two legs of about
  // 6.5, so a true detour is near 13 and clears this bound easily.
  EXPECT_GT(path.length(), 10.0f + 1.0f);

  // From a point off the mesh nothing is found.
  EXPECT_FALSE(world->CalculatePath(Vec3(100, 0, 0), Vec3(0, 0, 5), path));
  // The same path object still held the route found above, so a failed search has to reset both
  // its status and its corners.
  EXPECT_EQ(path.status, NavPathStatus::Invalid);
  EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavMeshQueryTest, SamplePositionAndRaycastStayOnTheGround) {
  ASSERT_TRUE(Bake());
  NavHit hit;
  ASSERT_TRUE(world->SamplePosition(Vec3(2, 1.5f, -3), 2, hit));
  EXPECT_NEAR(hit.position.y, 0, 0.15f);
  EXPECT_NEAR(hit.position.x, 2, 0.01f);
  // Too far from any ground, and not on top of the (unwalkable) wall.
  EXPECT_FALSE(world->SamplePosition(Vec3(0, 0, 30), 2, hit));
  // The start is 3.2 above the floor, and the nearest open ground lies some 0.7 to the side of the
  // wall's middle. That is about 3.3 away, just within the limit of 3.5, so a hit must be the
  // floor and not the nearer wall top.
  ASSERT_TRUE(world->SamplePosition(Vec3(0, 3.2f, 0), 3.5f, hit));
  EXPECT_LT(hit.position.y, 0.2f);
  // Near a wall the nearest ground keeps the agent radius away.
  ASSERT_TRUE(world->SamplePosition(Vec3(0, 0, 0.4f), 2, hit));
  EXPECT_GE(hit.position.z, 0.25f + 0.45f);

  // A ray across the wall stops at it; one beside the wall's end passes.
  ASSERT_TRUE(world->Raycast(Vec3(0, 0, -5), Vec3(0, 0, 5), hit));
  // The ray ends at the edge of the mesh, which keeps the agent radius from the wall, and not at
  // the wall's own face. The normal points back towards the ray's start, hence z near -1.
  EXPECT_LT(hit.position.z, -0.5f);
  EXPECT_GT(hit.position.z, -1.0f);
  EXPECT_NEAR(hit.normal.z, -1, 0.05f);
  EXPECT_FALSE(world->Raycast(Vec3(7, 0, -5), Vec3(7, 0, 5), hit));
}

TEST_F(NavFixture, OnlyEnabledSourcesOnActiveStaticObjectsAreBaked) {
  Floor(Vec3(0), Vec3(10, 0, 10));
  Floor(Vec3(30, 0, 0), Vec3(10, 0, 10)).SetStatic(false);
  Floor(Vec3(60, 0, 0), Vec3(10, 0, 10)).SetActive(false);
  Floor(Vec3(90, 0, 0), Vec3(10, 0, 10)).GetComponent<NavBox>()->SetEnabled(false);
  // A box has six faces of two triangles, so 12 means that exactly one of the four floors was
  // collected.
  EXPECT_EQ(NavigationWorld::CollectGeometry(*scene).triangleCount(), 12u);
  ASSERT_TRUE(Bake());
  NavHit hit;
  EXPECT_TRUE(world->SamplePosition(Vec3(0, 0, 0), 1, hit));
  for (float x : {30.0f, 60.0f, 90.0f})
    EXPECT_FALSE(world->SamplePosition(Vec3(x, 0, 0), 1, hit));
}

// Colliders stand in for nav sources on static objects. The wall leaves one gap, three objects
// that would fill it from side to side must not count as they stand, and the path's length then
// proves that the gap stayed open.
TEST_F(NavFixture, StaticCollidersAreBakedUnlessTheObjectHasItsOwnSource) {
  auto solid = [&](const char* name, Vec3 at, Vec3 size) -> BoxCollider& {
    GameObject& o = engine.CreateObject(name);
    o.SetStatic(true);
    o.transform().SetPosition(at);
    BoxCollider& c = o.AddComponent<BoxCollider>();
    c.SetSize(size);
    return c;
  };
  solid("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
  // Centred on x = -3 and 14 long, the wall runs from -10 to 4. The floor ends at -10 and 10, so
  // the only way past is on the right.
  solid("Wall", Vec3(-3, 1.5f, 0), Vec3(14, 3, 0.5f));
  // None of these may close the gap beside the wall's end (x from 4 to 10):
  solid("Trigger", Vec3(7, 1.5f, 0), Vec3(6, 3, 1)).SetTrigger(true);
  // The crate is static too, but its Rigidbody keeps it out of the bake.
  solid("Crate", Vec3(7, 1.5f, 0), Vec3(6, 3, 1)).gameObject().AddComponent<Rigidbody>();
  BoxCollider& described = solid("Described", Vec3(7, 1.5f, 0), Vec3(6, 3, 1));
  // The object's own NavBox replaces its collider. The collider would fill the gap from 4 to 10,
  // while the post takes only 6.9 to 7.1.
  NavBox& own = described.gameObject().AddComponent<NavBox>();
  own.size = Vec3(0.2f, 3, 0.2f);  // a thin post in the gap
  own.walkable = false;
  // A ball standing in the open blocks as its box.
  GameObject& ball = engine.CreateObject("Ball");
  ball.SetStatic(true);
  ball.transform().SetPosition(Vec3(-5, 1, -5));
  ball.AddComponent<SphereCollider>();

  ASSERT_TRUE(Bake());
  NavPath path;
  ASSERT_TRUE(world->CalculatePath(Vec3(0, 0, -5), Vec3(0, 0, 5), path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  EXPECT_GT(path.corners[1].x, 4.2f);
  EXPECT_LT(path.length(), 14.0f);  // through the gap, not round the floor's far end
  NavHit hit;
  ASSERT_TRUE(world->SamplePosition(Vec3(-5, 0, -5), 3, hit));
  EXPECT_GT(glm::distance(hit.position, Vec3(-5, 0, -5)), 0.9f);
}

TEST_F(NavFixture, NothingToWalkOnMeansNoMeshAndNoPaths) {
  EXPECT_FALSE(Bake());  // an empty scene
  EXPECT_FALSE(world->hasMesh());
  Wall(Vec3(0), Vec3(4, 0, 4));  // blocking geometry only
  EXPECT_FALSE(Bake());
  EXPECT_TRUE(LogHas("no walkable ground"));
  NavPath path;
  EXPECT_FALSE(world->CalculatePath(Vec3(0), Vec3(1, 0, 0), path));
  NavMeshAgent& agent = Agent(Vec3(0));
  // Without a mesh the agent refuses the destination, and stepping the world must not move it at
  // all, hence the exact comparison below.
  EXPECT_FALSE(agent.SetDestination(Vec3(1, 0, 0)));
  Run(0.1f);
  EXPECT_EQ(agent.transform().position(), Vec3(0));
}

// One good value, one out of range and one of the wrong type stand side by side: a bad value falls
// back alone and does not take the good one with it.
TEST_F(NavFixture, SceneSettingsChooseTheAgentAndBadValuesFallBack) {
  Floor(Vec3(0), Vec3(20, 0, 20));
  Wall(Vec3(0), Vec3(20, 0, 0.5f));
  scene->SetSettings(std::make_unique<SceneSettings>(nlohmann::json::parse(
      R"({"navigation": {"agentRadius": 1.5, "agentHeight": -3, "cellSize": "big"}})")));
  const NavBuildSettings s = NavigationWorld::SettingsOf(scene->settings());
  EXPECT_FLOAT_EQ(s.agentRadius, 1.5f);
  EXPECT_FLOAT_EQ(s.agentHeight, NavBuildSettings{}.agentHeight);  // out of range
  EXPECT_FLOAT_EQ(s.cellSize, NavBuildSettings{}.cellSize);        // not a number
  EXPECT_TRUE(LogHas("agentHeight"));
  ASSERT_TRUE(Bake());
  EXPECT_FLOAT_EQ(world->buildSettings().agentRadius, 1.5f);
  NavHit hit;
  ASSERT_TRUE(world->SamplePosition(Vec3(0, 0, 0.5f), 3, hit));
  // Half the wall's depth, then the radius of 1.5 less a small tolerance: the radius read from the
  // settings really shaped the mesh.
  EXPECT_GE(hit.position.z, 0.25f + 1.45f);
}

TEST_F(NavFixture, SceneFileIsBakedWhenItLoads) {
  const std::filesystem::path& dir = TempDir();
  engine.assets().SetRoot(dir);
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the scene is loaded from it.
  std::ofstream(dir / "nav.json") << R"({
    "settings": {"navigation": {"agentRadius": 0.4}},
    "objects": [
      {"name": "Floor", "static": true, "position": [0, -0.5, 0],
       "components": [{"type": "NavBox", "size": [12, 1, 12]}]},
      {"name": "Pillar", "static": true, "position": [0, 1.5, 0],
       "components": [{"type": "NavBox", "size": [2, 3, 2], "walkable": false}]},
      {"name": "Walker", "position": [-4, 0, 0],
       "components": [{"type": "NavMeshAgent", "speed": 6, "acceleration": 50}]}
    ]})";
  ASSERT_TRUE(engine.LoadSceneFile("nav.json", "NavFile"));
  // Nothing here calls Bake: loading the file must have done it.
  ASSERT_TRUE(world->hasMesh());
  EXPECT_FLOAT_EQ(world->buildSettings().agentRadius, 0.4f);
  NavMeshAgent* walker = engine.FindObjectOfType<NavMeshAgent>();
  ASSERT_NE(walker, nullptr);
  ASSERT_TRUE(walker->SetDestination(Vec3(4, 0, 0)));
  EXPECT_GE(walker->corners().size(), 3u);  // round the pillar
  // With a radius of 0.4 the way bends near x = -1.4 and 1.4 at 1.4 to the side, about 8.7 in all.
  // At speed 6 that takes roughly 1.5 s, so 3 s leave room for speeding up and braking.
  Run(3);
  EXPECT_NEAR(glm::distance(walker->transform().position(), Vec3(4, 0, 0)), 0, 0.05f);
}

}  // namespace
}  // namespace sn::testing
