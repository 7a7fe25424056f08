#include <cmath>
#include <limits>

#include "PhysicsFixture.h"

namespace sn::testing {
namespace {

class CastTest : public PhysicsFixture {
 protected:
  // A 2 x 2 x 2 box at `position`.
  GameObject& Wall(const std::string& name, Vec3 position, int layer = 0, bool trigger = false) {
    GameObject& o = Object(name, position);
    o.SetLayer(layer);
    Box(o, Vec3(2), trigger);
    return o;
  }
  std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const RaycastHit& h : hits)
      names.push_back(h.gameObject()->name());
    return names;
  }
  std::string FirstHit(Vec3 origin, Vec3 dir, float maxDistance = math::kInfinity,
                       LayerMask mask = LayerMask::DefaultRaycastLayers(),
                       QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal) {
    RaycastHit hit;
    if (!Physics::Raycast(engine, origin, dir, hit, maxDistance, mask, q)) return "";
    return hit.gameObject()->name();
  }
};

using Lines = std::vector<std::string>;

TEST_F(CastTest, AHitGivesTheColliderItsObjectPointNormalAndDistance) {
  GameObject& player = Object("Player", {0, 0, 10});
  Rigidbody& rb = Body(player, true);
  GameObject& chest = Object("Chest", {0, 0, 10}, &player);
  BoxCollider& box = Box(chest, Vec3(2));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(engine, {0, 0.5f, 0}, {0, 0, 3}, hit));
  EXPECT_EQ(hit.collider, &box);
  EXPECT_EQ(hit.transform(), &chest.transform());
  EXPECT_EQ(hit.gameObject(), &chest);
  EXPECT_EQ(hit.rigidbody(), &rb);
  EXPECT_NEAR(hit.distance, 9, 1e-4);
  EXPECT_NEAR(glm::distance(hit.point, Vec3(0, 0.5f, 9)), 0, 1e-4);
  EXPECT_NEAR(glm::distance(hit.normal, Vec3(0, 0, -1)), 0, 1e-4);
}

TEST_F(CastTest, TheNearestHitComesFirstAndRaycastAllSortsByDistance) {
  Wall("Far", {0, 0, 30});
  Wall("Near", {0, 0, 10});
  Wall("Middle", {0, 0, 20});
  EXPECT_EQ(FirstHit({0, 0, 0}, {0, 0, 1}), "Near");
  const auto hits = Physics::RaycastAll(engine, {0, 0, 0}, {0, 0, 1});
  EXPECT_EQ(Names(hits), (Lines{"Near", "Middle", "Far"}));
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_NEAR(hits[2].distance, 29, 1e-4);
  EXPECT_EQ(Names(Physics::RaycastAll(engine, {0, 0, 0}, {0, 0, 1}, 20)),
            (Lines{"Near", "Middle"}));
}

// Two boxes whose near faces the ray meets at the same distance: the one made first is the
// first hit of a single cast and of the full list, whichever the broadphase reports first.
TEST_F(CastTest, HitsAtTheSameDistanceGoToTheColliderMadeFirst) {
  Wall("UpperFirst", {0, 0.5f, 10});
  Wall("LowerSecond", {0, -0.5f, 10});
  Wall("LowerFirst", {10, -0.5f, 10});
  Wall("UpperSecond", {10, 0.5f, 10});
  for (const auto& [x, first] : {std::pair{0.0f, "UpperFirst"}, std::pair{10.0f, "LowerFirst"}}) {
    EXPECT_EQ(FirstHit({x, 0, 0}, {0, 0, 1}), first);
    const auto hits = Physics::RaycastAll(engine, {x, 0, 0}, {0, 0, 1});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject()->name(), first);
    EXPECT_EQ(hits[0].distance, hits[1].distance);
  }
}

TEST_F(CastTest, TheLengthMayBeUnlimitedOrCutsTheRayShort) {
  Wall("Distant", {0, 0, 5000});
  EXPECT_EQ(FirstHit({0, 0, 0}, {0, 0, 1}), "Distant");
  EXPECT_EQ(FirstHit({0, 0, 0}, {0, 0, 1}, std::numeric_limits<float>::infinity()), "Distant");
  EXPECT_EQ(FirstHit({0, 0, 0}, {0, 0, 1}, 4998.5f), "");
  EXPECT_EQ(FirstHit({0, 0, 0}, {0, 0, 1}, 4999.5f), "Distant");
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(engine, {0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 4999, 1e-2);
}

TEST_F(CastTest, MasksChooseLayersAndTheDefaultSkipsIgnoreRaycast) {
  Wall("Ignored", {0, 0, 5}, LayerMask::kIgnoreRaycast);
  Wall("Walls", {0, 0, 10}, 8);
  Wall("Plain", {0, 0, 15}, 0);
  EXPECT_EQ(FirstHit({0, 0, 0}, {0, 0, 1}), "Walls");
  EXPECT_EQ(FirstHit({0, 0, 0}, {0, 0, 1}, math::kInfinity, LayerMask::Everything()), "Ignored");
  EXPECT_EQ(FirstHit({0, 0, 0}, {0, 0, 1}, math::kInfinity, LayerMask::Of(0)), "Plain");
  EXPECT_EQ(FirstHit({0, 0, 0}, {0, 0, 1}, math::kInfinity, LayerMask::Of(8) | LayerMask::Of(0)),
            "Walls");
  EXPECT_EQ(FirstHit({0, 0, 0}, {0, 0, 1}, math::kInfinity, LayerMask::Nothing()), "");
  // Layer changes count at once.
  engine.Find("Walls")->SetLayer(0);
  EXPECT_EQ(FirstHit({0, 0, 0}, {0, 0, 1}, math::kInfinity, LayerMask::Of(0)), "Walls");
}

TEST_F(CastTest, TriggersAreHitByDefaultAndCanBePassedThrough) {
  Wall("Volume", {0, 0, 5}, 0, true);
  Wall("Wall", {0, 0, 10});
  EXPECT_EQ(FirstHit({0, 0, 0}, {0, 0, 1}), "Volume");
  EXPECT_EQ(FirstHit({0, 0, 0}, {0, 0, 1}, math::kInfinity, LayerMask::DefaultRaycastLayers(),
                     QueryTriggerInteraction::Ignore),
            "Wall");
  world->SetQueriesHitTriggers(false);
  EXPECT_EQ(FirstHit({0, 0, 0}, {0, 0, 1}), "Wall");
  EXPECT_EQ(FirstHit({0, 0, 0}, {0, 0, 1}, math::kInfinity, LayerMask::DefaultRaycastLayers(),
                     QueryTriggerInteraction::Collide),
            "Volume");
}

TEST_F(CastTest, ARayDoesNotReportTheColliderItStartsIn) {
  // A character's own trigger capsule around the ray's origin, and the player beyond.
  GameObject& teacher = Object("Teacher", {0, 0, 0});
  auto& capsule = teacher.AddComponent<CapsuleCollider>();
  capsule.SetTrigger(true);
  capsule.SetHeight(5);
  Body(teacher, true);
  Wall("Player", {0, 0, 10});
  EXPECT_EQ(FirstHit({0, 2, 0}, {0, -0.2f, 1}), "Player");
  EXPECT_EQ(Names(Physics::RaycastAll(engine, {0, 2, 0}, {0, -0.2f, 1})), (Lines{"Player"}));
  // From the player's surface outwards, and from outside the capsule: both hit.
  EXPECT_EQ(FirstHit({0, 0, 9}, {0, 0, -1}), "Teacher");
  EXPECT_EQ(FirstHit({0, 0, -5}, {0, 0, 1}), "Teacher");
}

TEST_F(CastTest, CollidersFollowTransformScaleAndTheirSwitches) {
  GameObject& wall = Wall("Wall", {0, 0, 10});
  wall.transform().SetLocalScale({1, 1, 3});  // 6 deep: the near face at z = 7
  wall.transform().SetEulerAngles({0, 0, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(engine, {0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 7, 1e-4);

  wall.transform().SetEulerAngles({0, 45, 0});  // a diamond: the corner at z = 10 - sqrt(2)
  wall.transform().SetLocalScale({1, 1, 1});
  Step();
  ASSERT_TRUE(Physics::Raycast(engine, {0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 10 - std::sqrt(2.0f), 1e-4);

  wall.transform().SetPosition({20, 0, 10});
  EXPECT_EQ(FirstHit({0, 0, 0}, {0, 0, 1}), "Wall");  // casts see the last step's places
  world->SetAutoSyncTransforms(true);
  EXPECT_EQ(FirstHit({0, 0, 0}, {0, 0, 1}), "");

  wall.transform().SetPosition({0, 0, 10});
  wall.GetComponent<Collider>()->SetEnabled(false);
  EXPECT_EQ(FirstHit({0, 0, 0}, {0, 0, 1}), "");
  wall.GetComponent<Collider>()->SetEnabled(true);
  EXPECT_EQ(FirstHit({0, 0, 0}, {0, 0, 1}), "Wall");
  wall.SetActive(false);
  EXPECT_EQ(FirstHit({0, 0, 0}, {0, 0, 1}), "");
}

TEST_F(CastTest, SphereCastsTouchWhatARayWouldMissAndCollectEveryHit) {
  Wall("A", {1.3f, 0, 10});  // its near edge (x = 0.3, z = 9) lies within the sphere's reach
  Wall("B", {0, 0, 20});
  Wall("Aside", {3, 0, 30});
  EXPECT_EQ(FirstHit({-0.5f, 0, 0}, {0, 0, 1}), "B");
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast(engine, {-0.5f, 0, 0}, 1.5f, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject()->name(), "A");
  EXPECT_NEAR(hit.distance, 9 - std::sqrt(1.5f * 1.5f - 0.8f * 0.8f), 1e-4);
  EXPECT_NEAR(glm::distance(hit.point, Vec3(0.3f, 0, 9)), 0, 1e-4);
  EXPECT_EQ(Names(Physics::SphereCastAll(engine, {-0.5f, 0, 0}, 1.5f, {0, 0, 1})),
            (Lines{"A", "B"}));
  EXPECT_EQ(Names(Physics::SphereCastAll(engine, {0, 0, 0}, 2.5f, {0, 0, 1})),
            (Lines{"A", "B", "Aside"}));
}

TEST_F(CastTest, ASphereCastIgnoresWhatItStartsIn) {
  // The ground check of a capsule body: a sphere cast down from the body's centre.
  GameObject& floor = Object("Floor", {0, -0.5f, 0});
  Box(floor, {10, 1, 10});
  GameObject& player = Object("Player", {0, 1, 0});
  player.AddComponent<CapsuleCollider>();  // radius 0.5, height 2: feet at y = 0
  Body(player, false, false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast(engine, {0, 1, 0}, 0.45f, {0, -1, 0}, hit, 0.6f,
                                  LayerMask::Everything(), QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.gameObject(), &floor);
  EXPECT_NEAR(hit.distance, 0.55f, 1e-4);
  EXPECT_NEAR(glm::distance(hit.normal, Vec3(0, 1, 0)), 0, 1e-4);
  EXPECT_FALSE(Physics::SphereCast(engine, {0, 1, 0}, 0.45f, {0, -1, 0}, hit, 0.5f));
}

TEST_F(CastTest, DegenerateCastsAndAMissingWorldHitNothing) {
  Wall("Wall", {0, 0, 10});
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(engine, {0, 0, 0}, {0, 0, 0}, hit));
  EXPECT_FALSE(Physics::Raycast(engine, {0, 0, 0}, {0, 0, 1}, hit, 0));
  EXPECT_FALSE(Physics::Raycast(engine, {0, 0, 0}, {0, 0, 1}, hit, -5));
  EXPECT_FALSE(
      Physics::Raycast(engine, {0, 0, 0}, {0, 0, 1}, hit, std::numeric_limits<float>::quiet_NaN()));
  EXPECT_FALSE(
      Physics::Raycast(engine, {std::numeric_limits<float>::quiet_NaN(), 0, 0}, {0, 0, 1}, hit));
  EXPECT_FALSE(Physics::SphereCast(engine, {0, 0, 0}, -1, {0, 0, 1}, hit));
  EXPECT_TRUE(Physics::Raycast(engine, {0, 0, 0}, {0, 0, 1}));

  Engine bare;
  bare.CreateEmptyScene("none");
  Box(bare.CreateObject("Wall"), Vec3(2));
  EXPECT_FALSE(Physics::Raycast(bare, {0, 0, -5}, {0, 0, 1}, hit));
  EXPECT_TRUE(Physics::SphereCastAll(bare, {0, 0, -5}, 1, {0, 0, 1}).empty());
}

}  // namespace
}  // namespace sn::testing
