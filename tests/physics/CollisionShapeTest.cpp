/*
 * Checks the geometry of single collision shapes against values worked out by hand, with no
 * engine, scene or broadphase. One box, one sphere and one capsule, all centred on the origin, are
 * shared by the tests, which cover casts, signed distances, the nearest point of a segment,
 * surface normals and the cleaning up of odd sizes. Table cases run in loops that name the failing
 * case through SCOPED_TRACE.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/CollisionShape.h"

namespace sn::testing {
namespace {

// One cast and its expected result. A sweep of 0 is a ray, anything larger the radius of a moving
// sphere. For a miss, distance and normal are not looked at.
struct CastCase {
  const char* name;
  CollisionShape shape;
  Vec3 origin;
  Vec3 dir;
  float sweep;
  bool hits;
  float distance;
  Vec3 normal;
};

// Unit box (half extents 1), unit sphere, and a capsule of radius 0.5 along y with cap centres
// at y = +-1 (height 3).
const CollisionShape kBox = CollisionShape::Box(Vec3(1));
const CollisionShape kBall = CollisionShape::Sphere(1);
// The arguments are the radius, the full height including both caps, and the axis (0 for x, 1 for
// y, 2 for z). The straight part's half length is 3 / 2 - 0.5 = 1.
const CollisionShape kPill = CollisionShape::Capsule(0.5f, 3, 1);
// Both components of a unit vector at 45 degrees. The sphere cast onto kBall touches with the
// centres 1 + 0.5 = 1.5 apart, so its centre stops at x = -1.5 * kDiag.
const float kDiag = std::sqrt(0.5f);

// Distances are those the sphere's centre travels. In the grazing case it passes 0.3 beside the
// edge, so it touches sqrt(0.25 - 0.09) = 0.4 before z = -1, after 3.6, and the normal is (0.3, 0,
// -0.4) / 0.5. A start inside, on the surface or in contact counts as a miss.
TEST(CollisionShapeTest, CastsFindTheFirstContactAndItsNormal) {
  const CastCase cases[] = {
      {"ray onto a box face", kBox, {0, 0, -5}, {0, 0, 1}, 0, true, 4, {0, 0, -1}},
      {"ray from the side", kBox, {5, 0.5f, 0}, {-1, 0, 0}, 0, true, 4, {1, 0, 0}},
      {"ray past a box", kBox, {0, 1.5f, -5}, {0, 0, 1}, 0, false, 0, {}},
      {"ray beyond its length", kBox, {0, 0, -5}, {0, 0, 1}, 0, false, 0, {}},
      {"ray from inside a box", kBox, {0, 0, 0}, {0, 0, 1}, 0, false, 0, {}},
      {"ray from a box's surface", kBox, {0, 0, -1}, {0, 0, -1}, 0, false, 0, {}},
      {"ray away from a box", kBox, {0, 0, -5}, {0, 0, -1}, 0, false, 0, {}},
      {"ray onto a sphere", kBall, {0, 0, -5}, {0, 0, 1}, 0, true, 4, {0, 0, -1}},
      {"ray onto a capsule's side", kPill, {-5, 0.8f, 0}, {1, 0, 0}, 0, true, 4.5f, {-1, 0, 0}},
      {"ray onto a capsule's cap", kPill, {0, 5, 0}, {0, -1, 0}, 0, true, 3.5f, {0, 1, 0}},
      {"ray from inside a capsule", kPill, {0, 1.2f, 0}, {1, 0, 0}, 0, false, 0, {}},
      {"sphere onto a box face", kBox, {0, 0, -5}, {0, 0, 1}, 0.5f, true, 3.5f, {0, 0, -1}},
      {"sphere grazing a box edge",
       kBox,
       {1.3f, 0, -5},
       {0, 0, 1},
       0.5f,
       true,
       4 - std::sqrt(0.25f - 0.09f),
       {0.6f, 0, -0.8f}},
      {"sphere onto a box corner",
       kBox,
       {5, 5, 5},
       glm::normalize(Vec3(-1)),
       0.5f,
       true,
       std::sqrt(48.0f) - 0.5f,
       glm::normalize(Vec3(1))},
      {"sphere beside a box", kBox, {1.6f, 0, -5}, {0, 0, 1}, 0.5f, false, 0, {}},
      {"sphere starting in contact", kBox, {0, 0, -1.4f}, {0, 0, 1}, 0.5f, false, 0, {}},
      {"sphere onto a capsule", kPill, {-5, 0, 0}, {1, 0, 0}, 0.5f, true, 4, {-1, 0, 0}},
      {"sphere onto a sphere at 45 degrees",
       kBall,
       {-5, kDiag * 1.5f, 0},
       {1, 0, 0},
       0.5f,
       true,
       5 - kDiag * 1.5f,
       {-kDiag, kDiag, 0}},
  };
  for (const CastCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The table has no column for the length, so the one case that needs a short one is picked by
    // name: 3.9 ends just before the face at 4.
    const float maxDistance = std::string(c.name) == "ray beyond its length" ? 3.9f : 100;
    float distance = -1;
    Vec3 normal(0);
    const bool hit =
        c.shape.Cast(c.origin, glm::normalize(c.dir), c.sweep, maxDistance, distance, normal);
    ASSERT_EQ(hit, c.hits);
    if (!hit) continue;
    EXPECT_NEAR(distance, c.distance, 1e-4);
    EXPECT_NEAR(normal.x, c.normal.x, 1e-4);
    EXPECT_NEAR(normal.y, c.normal.y, 1e-4);
    EXPECT_NEAR(normal.z, c.normal.z, 1e-4);
  }
}

TEST(CollisionShapeTest, SignedDistanceIsNegativeInsideAndExactOutside) {
  EXPECT_NEAR(kBox.SignedDistance({0, 0, 0}), -1, 1e-6);
  EXPECT_NEAR(kBox.SignedDistance({3, 0, 0}), 2, 1e-6);
  // Nearest is the box's edge at x = y = 1, one unit away along both axes.
  EXPECT_NEAR(kBox.SignedDistance({2, 2, 1}), std::sqrt(2.0f), 1e-6);
  EXPECT_NEAR(kPill.SignedDistance({0, 3, 0}), 1.5f, 1e-6);
  EXPECT_NEAR(kPill.SignedDistance({2, 0.5f, 0}), 1.5f, 1e-6);
  EXPECT_TRUE(kBall.Contains({0, 1, 0}));  // the surface counts as inside
  EXPECT_FALSE(kBall.Contains({0, 1.01f, 0}));
}

TEST(CollisionShapeTest, TheDeepestPointOfASegmentAndTheNormalThere) {
  struct Case {
    const char* name;
    Vec3 a, b;
    float distance;
    Vec3 point;  // the only segment point at that distance
  };
  // Inside, the deepest point of a slanted segment lies where two faces are equally near.
  const Case cases[] = {
      {"slanted through a box",
       {-3, 0.2f, 0},
       {3, 0.8f, 0},
       -0.6f / 1.1f,
       {-0.5f / 1.1f, 0.5f - 0.05f / 1.1f, 0}},
      {"towards a corner", {3, 3, 3}, {5, 5, 5}, std::sqrt(12.0f), {3, 3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float t = -1;
    const float d = kBox.NearestOnSegment(c.a, c.b, t);
    ASSERT_GE(t, 0);
    ASSERT_LE(t, 1);
    EXPECT_NEAR(d, c.distance, 1e-4);
    EXPECT_NEAR(glm::distance(c.a + (c.b - c.a) * t, c.point), 0, 1e-3);
  }
  // Along a face every point is as near as any: the distance is still exact, the normal the
  // face's.
  float t;
  // Both segments run past the ends of the box, and many of their points tie, so t is left
  // unchecked.
  EXPECT_NEAR(kBox.NearestOnSegment({0.9f, 1.5f, -3}, {0.9f, 1.5f, 3}, t), 0.5f, 1e-5);
  EXPECT_NEAR(kBox.NearestOnSegment({2, -5, 0.2f}, {2, 5, 0.2f}, t), 1, 1e-5);
  EXPECT_EQ(kBox.SurfaceNormal({2, 0.3f, 0.2f}), Vec3(1, 0, 0));
  EXPECT_EQ(kBox.SurfaceNormal({0.1f, -0.8f, 0.2f}), Vec3(0, -1, 0));  // inside: nearest face
  EXPECT_NEAR(glm::distance(kBox.SurfaceNormal({2, 2, 0}), glm::normalize(Vec3(1, 1, 0))), 0, 1e-6);
  EXPECT_NEAR(glm::distance(kPill.SurfaceNormal({0, 5, 0}), Vec3(0, 1, 0)), 0, 1e-6);
  // Inside a capsule the normal points straight away from its axis.
  EXPECT_NEAR(glm::distance(kPill.SurfaceNormal({0.3f, 0.5f, 0}), Vec3(1, 0, 0)), 0, 1e-6);
}

TEST(CollisionShapeTest, ShortCapsulesAreSpheresAndSizesAreNeverNegative) {
  // A height of 1.5 is less than two radii, so no straight part is left; the radius stays 1 and is
  // not shrunk to fit.
  const CollisionShape s = CollisionShape::Capsule(1, 1.5f, 2);
  EXPECT_EQ(s.halfSegment, 0);
  EXPECT_EQ(s.LocalHalfSize(), Vec3(1));
  // Negative sizes lose their sign; they are not cut to zero.
  EXPECT_EQ(CollisionShape::Box(Vec3(-1, 2, -3)).halfExtents, Vec3(1, 2, 3));
  EXPECT_EQ(CollisionShape::Capsule(0.5f, 4, 0).LocalHalfSize(), Vec3(2, 0.5f, 0.5f));
}

}  // namespace
}  // namespace sn::testing
