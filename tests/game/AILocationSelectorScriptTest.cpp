// The wander selector: halves-to-even index distribution, the hallway range, one location.

#include <vector>

#include "tests/game/ChaseFixture.h"

namespace sn::testing {
namespace {

class SelectorTest : public ChaseFixture {
 protected:
  // Places location i at x = i, so that the selector's position alone tells which index was drawn.
  AILocationSelectorScript& Line(int count) {
    std::vector<Vec3> points;
    for (int i = 0; i < count; ++i)
      points.push_back({static_cast<float>(i), 0, 5});
    return Selector(points);
  }
};

TEST_F(SelectorTest, EndIndicesComeUpHalfAsOftenAsInnerOnes) {
  AILocationSelectorScript& selector = Line(29);
  // The 28 steps between indices 0 and 28 share the draws evenly: 56000 / 28 = 2000 for an inner
  // index, and half a step, 1000, for each end.
  constexpr int kDraws = 56000;  // expected: 1000 for each end, 2000 for each inner index
  std::vector<int> counts(29, 0);
  for (int i = 0; i < kDraws; ++i) {
    selector.GetNewTarget();
    // These checks must stop the test before the id is used as an index into the counts.
    ASSERT_GE(selector.id, 0);
    ASSERT_LE(selector.id, 28);
    ++counts[static_cast<size_t>(selector.id)];
    ASSERT_EQ(selector.transform().position(), Vec3(static_cast<float>(selector.id), 0, 5));
  }
  // The tolerances are a little over four standard deviations, about 31 for an end and 44 for an
  // inner index.
  EXPECT_NEAR(counts[0], 1000, 130);
  EXPECT_NEAR(counts[28], 1000, 130);
  for (int i = 1; i < 28; ++i)
    EXPECT_NEAR(counts[static_cast<size_t>(i)], 2000, 200) << i;
}

TEST_F(SelectorTest, HallwayDrawStaysInTheFrontHalfAndReachesItsEnd) {
  AILocationSelectorScript& selector = Line(29);
  int highest = 0;
  for (int i = 0; i < 5000; ++i) {
    selector.GetNewTargetHallway();
    // With 29 locations the last hallway index is 29 / 2 = 14, rounded down.
    ASSERT_LE(selector.id, 14);
    highest = std::max(highest, selector.id);
  }
  EXPECT_EQ(highest, 14);
}

TEST_F(SelectorTest, OneLocationAlwaysGivesIndexZeroAndAnEmptyListIsAnError) {
  AILocationSelectorScript& one = Line(1);
  for (int i = 0; i < 20; ++i) {
    one.GetNewTarget();
    EXPECT_EQ(one.id, 0);
    one.GetNewTargetHallway();
    EXPECT_EQ(one.id, 0);
  }
  AILocationSelectorScript& none = Line(0);
  // A position of its own shows that the failed draw leaves the selector where it was.
  none.transform().SetPosition({3, 0, 3});
  none.GetNewTarget();
  EXPECT_EQ(none.transform().position(), Vec3(3, 0, 3));
  EXPECT_TRUE(LogHas("the location list is empty"));
}

TEST_F(SelectorTest, StartsWithTwentyNineEmptySlots) {
  AILocationSelectorScript fresh;
  EXPECT_EQ(fresh.newLocation.size(), 29u);
}

}  // namespace
}  // namespace sn::testing
