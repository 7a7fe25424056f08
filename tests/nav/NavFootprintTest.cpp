#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/nav/NavFootprint.h"

namespace sn::testing {
namespace {

TEST(NavFootprintTest, BoxOutlineFollowsRotationAndGrowsOnEverySide) {
  // A 2 x 4 box turned a quarter turn: 4 along x, 2 along z.
  const Mat4 m =
      glm::translate(Mat4(1), Vec3(10, 1, 0)) * glm::mat4_cast(math::AngleAxis(90, math::kUp));
  const NavFootprint f = NavFootprint::FromBox(m, Vec3(0), Vec3(2, 2, 4));
  ASSERT_EQ(f.outline.size(), 4u);
  EXPECT_NEAR(f.minY, 0, 1e-5f);
  EXPECT_NEAR(f.maxY, 2, 1e-5f);
  EXPECT_TRUE(f.Contains(Vec2(11.9f, 0.9f)));
  EXPECT_FALSE(f.Contains(Vec2(10, 1.1f)));
  const NavFootprint g = f.Expanded(0.5f, 0.25f);
  EXPECT_TRUE(g.Contains(Vec2(12.4f, 1.4f)));  // the mitred corner
  EXPECT_FALSE(g.Contains(Vec2(12.6f, 0)));
  EXPECT_NEAR(g.minY, -0.25f, 1e-5f);

  // Overlap needs more than the margin: a square sharing an edge does not count.
  const std::vector<Vec2> touching{{12, -1}, {14, -1}, {14, 1}, {12, 1}};
  const std::vector<Vec2> inside{{11.5f, -1}, {14, -1}, {14, 1}, {11.5f, 1}};
  EXPECT_FALSE(f.Overlaps(touching, 0.01f));
  EXPECT_TRUE(f.Overlaps(inside, 0.01f));
  EXPECT_FALSE(f.Overlaps(inside, 0.6f));
}

}  // namespace
}  // namespace sn::testing
