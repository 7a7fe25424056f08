/*
 * Checks when a heap trim is due: a check trims once the free bytes stand at least one step, here
 * 10, above a mark, and a lower reading pulls that mark down. Each case feeds its readings in
 * order to one schedule, because an answer depends on the readings before it.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/core/HeapTrimSchedule.h"

namespace sn {
namespace {

// Each case: the free bytes seen at successive checks (step 10) and which checks trim.
TEST(HeapTrimScheduleTest, TrimsOnlyWhenEnoughWasFreedSinceTheLeastSeen) {
  struct Case {
    const char* what;
    std::vector<size_t> free;
    std::vector<bool> trims;
  };
  const std::vector<Case> cases = {
      {"a heap that frees little never trims", {0, 3, 6, 9}, {false, false, false, false}},
      {"a step freed trims", {0, 4, 10}, {false, false, true}},
      {"the free bytes stay counted after a trim: no trim again for them",
       {12, 12, 15, 21},
       {true, false, false, false}},
      {"after a trim, a step more trims again", {12, 18, 22}, {true, false, true}},
      {"freed heap reused and freed again is resident again", {12, 3, 13}, {true, false, true}},
      {"reuse below the last trim lowers the mark", {12, 2, 8, 11}, {true, false, false, false}},
  };
  for (const Case& c : cases) {
    // A schedule carries its mark from check to check, so each case needs a fresh one.
    HeapTrimSchedule schedule(10);
    for (size_t i = 0; i < c.free.size(); ++i)
      EXPECT_EQ(schedule.Check(c.free[i]), c.trims[i]) << c.what << ", check " << i;
  }
}

TEST(HeapTrimScheduleTest, ATrimElsewhereSetsTheMark) {
  HeapTrimSchedule schedule(10);
  schedule.Trimmed(30);  // a scene load trimmed with 30 bytes free
  // 35 is only 5 above the mark of 30, while 40 is the full step above it.
  EXPECT_FALSE(schedule.Check(35));
  EXPECT_TRUE(schedule.Check(40));
}

}  // namespace
}  // namespace sn
