/*
 * Casts rays and spheres through small scenes built in code and checks which collider is met,
 * where, and in what order. Walls are boxes 2 wide centred on their position, so one at z = 10
 * shows its near face at z = 9, and the expected distances follow from that. Most tests use
 * FirstHit, which reduces a cast to the name of the object met, with an empty string for a miss.
 * New colliders can be cast against without a step, but a later move of a transform shows only
 * after Step() or with auto sync on.
 */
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
  // The defaults mirror a plain cast: no length limit, the default layers, and the world's own
  // setting for triggers. A miss gives "", so objects under test need a name of their own.
  std::string FirstHit(Vec3 origin, Vec3 dir, float maxDistance = math::kInfinity,
                       LayerMask mask = LayerMask::DefaultRaycastLayers(),
                       QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal) {
    RaycastHit hit;
    if (!Physics::Raycast(engine, origin, dir, hit, maxDistance, mask, q)) return "";
    return hit.gameObject()->name();
  }
};

using Lines = std::vector<std::string>;

// The collider sits on a child and the body on its parent: the hit must report the child's object
// and transform but the parent's rigidbody. The direction has length 3 while the distance is still
// 9, so distances are in world units and not multiples of the direction.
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

// The walls are made out of distance order, so a list in order of creation would fail.
TEST_F(CastTest, TheNearestHitComesFirstAndRaycastAllSortsByDistance) {
  Wall("Far", {0, 0, 30});
  Wall("Near", {0, 0, 10});
  Wall("Middle", {0, 0, 20});
  EXPECT_EQ(FirstHit({0, 0, 0}, {0, 0, 1}), "Near");
  const auto hits = Physics::RaycastAll(engine, {0, 0, 0}, {0, 0, 1});
  EXPECT_EQ(Names(hits), (Lines{"Near", "Middle", "Far"}));
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_NEAR(hits[2].distance, 29, 1e-4);
  // A length of 20 reaches Middle's face at 19 but not Far's at 29.
  EXPECT_EQ(Names(Physics::RaycastAll(engine, {0, 0, 0}, {0, 0, 1}, 20)),
            (Lines{"Near", "Middle"}));
}

// Two boxes whose near faces the ray meets at the same distance: the one made first is the
// first hit of a single cast and of the full list, whichever the broadphase reports first.
TEST_F(CastTest, HitsAtTheSameDistanceGoToTheColliderMadeFirst) {
  // The upper box spans y from -0.5 to 1.5 and the lower from -1.5 to 0.5, so a ray at y = 0 meets
  // both at distance 9. The second pair, at x = 10, is made in the opposite order, so a rule based
  // on height cannot pass for one based on creation.
  Wall("UpperFirst", {0, 0.5f, 10});
  Wall("LowerSecond", {0, -0.5f, 10});
  Wall("LowerFirst", {10, -0.5f, 10});
  Wall("UpperSecond", {10, 0.5f, 10});
  for (const auto& [x, first] : {std::pair{0.0f, "UpperFirst"}, std::pair{10.0f, "LowerFirst"}}) {
    EXPECT_EQ(FirstHit({x, 0, 0}, {0, 0, 1}), first);
    const auto hits = Physics::RaycastAll(engine, {x, 0, 0}, {0, 0, 1});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject()->name(), first);
    // The tie has to be exact: the slightest difference would let distance, not creation order,
    // decide.
    EXPECT_EQ(hits[0].distance, hits[1].distance);
  }
}

TEST_F(CastTest, TheLengthMayBeUnlimitedOrCutsTheRayShort) {
  Wall("Distant", {0, 0, 5000});
  EXPECT_EQ(FirstHit({0, 0, 0}, {0, 0, 1}), "Distant");
  EXPECT_EQ(FirstHit({0, 0, 0}, {0, 0, 1}, std::numeric_limits<float>::infinity()), "Distant");
  // The near face is at 4999: 4998.5 stops half a unit short, 4999.5 goes half a unit past it.
  EXPECT_EQ(FirstHit({0, 0, 0}, {0, 0, 1}, 4998.5f), "");
  EXPECT_EQ(FirstHit({0, 0, 0}, {0, 0, 1}, 4999.5f), "Distant");
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(engine, {0, 0, 0}, {0, 0, 1}, hit));
  // Neighbouring floats near 5000 are about 0.0005 apart, so the usual 1e-4 would be too strict
  // here.
  EXPECT_NEAR(hit.distance, 4999, 1e-2);
}

TEST_F(CastTest, AnUnlimitedCastMeetsWhatLiesAtTheEdgeOfTheWorldFromAnyStart) {
  // Three walls at the corners of the world; each cast's nearest hit worked out against every
  // wall's shape alone, with no broadphase.
  const std::vector<Vec3> walls = {{0, 0, 10}, {60, 3, -40}, {-25, -8, 90}};
  for (size_t i = 0; i < walls.size(); ++i)
    Wall("W" + std::to_string(i), walls[i]);
  // A radius of 0 makes the sphere cast a ray. The fourth case needs the radius to count when
  // objects are picked: at z = 10 the centre is at y = 4.56, above every wall, yet the sphere
  // reaches down to 0.56, below the first wall's top at 1.
  struct Case {
    Vec3 origin;
    Vec3 dir;
    float radius;
  };
  const Case cases[] = {
      {{0, 0, -3000}, {0, 0, 1}, 0},         // from far outside, straight in
      {{0, 0, 0}, {0.6f, 0.03f, -0.4f}, 0},  // slanted to the far corner
      {{-200, -8, 90}, {1, 0, 0}, 0},        // from outside, along an edge of the bounds
      {{0, 4.5f, -50}, {0, 0.001f, 1}, 4},   // a sphere whose centre runs above every object
      {{500, 500, 500}, {1, 1, 1}, 0},       // leaving the world: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "origin " << c.origin.x << "," << c.origin.y << ","
                                      << c.origin.z << " radius " << c.radius);
    const Vec3 dir = glm::normalize(c.dir);
    float nearest = math::kInfinity;
    for (Vec3 w : walls) {
      float t;
      Vec3 n;
      // The shape is centred on its own origin, so the ray is moved by -w instead; that is enough
      // because the walls are neither turned nor scaled. Box takes half extents here, so Vec3(1)
      // equals the walls' full size of 2.
      if (CollisionShape::Box(Vec3(1)).Cast(c.origin - w, dir, c.radius, math::kInfinity, t, n))
        nearest = std::min(nearest, t);
    }
    RaycastHit hit;
    // The direction goes in unnormalized, while the shape above got a unit vector. Equal distances
    // therefore also show that the length of the direction does not matter.
    const bool found = Physics::SphereCast(engine, c.origin, c.radius, c.dir, hit);
    // If no wall was met, nearest is still infinite and the world must report a miss too.
    ASSERT_EQ(found, std::isfinite(nearest));
    if (found) {
      EXPECT_NEAR(hit.distance, nearest, 1e-3);
    }
  }
}

// RaycastNearFirst takes a guess of how far the hit may be. The guess may change the work done but
// not the answer, so each case is compared with a plain Raycast of the same ray. Near's face is at
// 9: a reach of 20 covers it, a reach of 5 does not, and a maximum of 8 rules it out. Side's face
// is at 49, within the reach of 60.
TEST_F(CastTest, ARayLookingNearFirstGivesTheAnswerOfTheWholeRay) {
  Wall("Near", {0, 0, 10});
  Wall("Side", {50, 0, 0}, 0, true);
  struct Case {
    Vec3 dir;
    float likelyReach;
    float maxDistance;
    QueryTriggerInteraction triggers;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const auto useGlobal = QueryTriggerInteraction::UseGlobal;
  const Case cases[] = {
      {{0, 0, 1}, 20, math::kInfinity, useGlobal},  // met within the first stretch
      {{0, 0, 1}, 5, math::kInfinity, useGlobal},   // met only further on
      {{0, 0, 1}, 5, 8, useGlobal},                 // ...but beyond the cast's own length
      {{0, 0, -1}, 5, math::kInfinity, useGlobal},  // met nowhere
      {{1, 0, 0}, 60, math::kInfinity, useGlobal},  // a trigger...
      {{1, 0, 0}, 60, math::kInfinity, QueryTriggerInteraction::Ignore},  // ...passed through
      {{0, 0, 1}, 500, 300, useGlobal},            // a first stretch past the whole ray
      {{0, 0, 1}, 0, math::kInfinity, useGlobal},  // unusable first stretches: the whole ray
      {{0, 0, 1}, -4, math::kInfinity, useGlobal},
      {{0, 0, 1}, nan, math::kInfinity, useGlobal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "reach " << c.likelyReach << " max " << c.maxDistance);
    RaycastHit whole;
    RaycastHit nearFirst;
    const LayerMask all = LayerMask::Everything();
    const bool wholeHit = world->Raycast({0, 0, 0}, c.dir, whole, c.maxDistance, all, c.triggers);
    ASSERT_EQ(world->RaycastNearFirst({0, 0, 0}, c.dir, nearFirst, c.likelyReach, c.maxDistance,
                                      all, c.triggers),
              wholeHit);
    if (!wholeHit) continue;
    // Compared exactly, without a tolerance: a hit found beyond the first stretch must still be
    // measured from the ray's own origin.
    EXPECT_EQ(nearFirst.collider, whole.collider);
    EXPECT_EQ(nearFirst.distance, whole.distance);
    EXPECT_EQ(nearFirst.point, whole.point);
  }
}

// The faces lie at 4, 9 and 14, so each mask gives the nearest wall among the layers it lets
// through.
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
  // The same mask gave Plain before the change; no step has run in between.
  EXPECT_EQ(FirstHit({0, 0, 0}, {0, 0, 1}, math::kInfinity, LayerMask::Of(0)), "Walls");
}

TEST_F(CastTest, TriggersAreHitByDefaultAndCanBePassedThrough) {
  Wall("Volume", {0, 0, 5}, 0, true);
  Wall("Wall", {0, 0, 10});
  EXPECT_EQ(FirstHit({0, 0, 0}, {0, 0, 1}), "Volume");
  EXPECT_EQ(FirstHit({0, 0, 0}, {0, 0, 1}, math::kInfinity, LayerMask::DefaultRaycastLayers(),
                     QueryTriggerInteraction::Ignore),
            "Wall");
  // The world's setting decides only for UseGlobal. Ignore was tried while the setting let
  // triggers be hit, and Collide is tried while it does not, so each is seen to override it.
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
  // The origin is inside the capsule's upper cap, which ends at y = 2.5. The ray drops to y = 0.2
  // by z = 9 and so meets the player's box.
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
  // The new rotation and scale reach the casts with this step.
  Step();
  ASSERT_TRUE(Physics::Raycast(engine, {0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 10 - std::sqrt(2.0f), 1e-4);

  wall.transform().SetPosition({20, 0, 10});
  EXPECT_EQ(FirstHit({0, 0, 0}, {0, 0, 1}), "Wall");  // casts see the last step's places
  // Auto sync stays on from here, so the move back to z = 10 below needs no step.
  world->SetAutoSyncTransforms(true);
  EXPECT_EQ(FirstHit({0, 0, 0}, {0, 0, 1}), "");

  wall.transform().SetPosition({0, 0, 10});
  // Switching a collider or its object off takes it out of casts at once, and switching the
  // collider on brings it back.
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
  // The centre runs at x = -0.5, 0.8 to the side of A's edge at x = 0.3. A sphere of 1.5 touches
  // that edge when its centre is sqrt(2.25 - 0.64) = 1.27 short of z = 9, after about 7.73.
  EXPECT_NEAR(hit.distance, 9 - std::sqrt(1.5f * 1.5f - 0.8f * 0.8f), 1e-4);
  EXPECT_NEAR(glm::distance(hit.point, Vec3(0.3f, 0, 9)), 0, 1e-4);
  EXPECT_EQ(Names(Physics::SphereCastAll(engine, {-0.5f, 0, 0}, 1.5f, {0, 0, 1})),
            (Lines{"A", "B"}));
  // From x = 0 a radius of 2.5 reaches past Aside's edge at x = 2. The sphere above reached only x
  // = 1 and left it out.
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
  // The sphere's lowest point starts at y = 0.55 and the floor's top is at y = 0, so contact comes
  // after 0.55: within 0.6 here, but beyond the 0.5 of the last cast. The player's capsule
  // surrounds the start and must not be reported.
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
  // The same wall is met by a proper ray, so the misses above come from their arguments and not
  // from the scene. This form of Raycast takes no hit to fill.
  EXPECT_TRUE(Physics::Raycast(engine, {0, 0, 0}, {0, 0, 1}));

  // This engine has no PhysicsWorld. Adding a collider still works, and a cast that would
  // otherwise meet the box at once finds nothing instead of failing.
  Engine bare;
  bare.CreateEmptyScene("none");
  Box(bare.CreateObject("Wall"), Vec3(2));
  EXPECT_FALSE(Physics::Raycast(bare, {0, 0, -5}, {0, 0, 1}, hit));
  EXPECT_TRUE(Physics::SphereCastAll(bare, {0, 0, -5}, 1, {0, 0, 1}).empty());
}

}  // namespace
}  // namespace sn::testing
