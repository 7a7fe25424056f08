/*
 * Checks how the number of worker threads is chosen: a positive request comes first, then a valid
 * environment value, then the core count. The tests change the environment of the whole process,
 * so each one unsets the variable at its end.
 */
#include "platform/core/WorkerThreads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace sn {
namespace {

// The standard lets hardware_concurrency return 0 when the count is unknown, hence the lower bound
// of 1.
int CoreDefault() {
  return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, WorkerThreads::kMax);
}

TEST(WorkerThreadsTest, TheEnvironmentNamesTheDefaultOnlyWithAValidCount) {
  struct Case {
    const char* value;  // nullptr: unset
    int expected;       // 0: the core count
  };
  const Case cases[] = {{nullptr, 0}, {"1", 1},  {"3", 3},   {"8", 8},  {"0", 0},
                        {"9", 0},     {"-2", 0}, {"two", 0}, {"2x", 0}, {"", 0}};
  for (const Case& c : cases) {
    if (c.value) {
      setenv("SN_WORKER_THREADS", c.value, 1);
    } else {
      unsetenv("SN_WORKER_THREADS");
    }
    const int expected = c.expected ? c.expected : CoreDefault();
    // An environment value of 9 is ignored, not lowered to the limit as a request for 100 is.
    EXPECT_EQ(WorkerThreads::Default(), expected) << (c.value ? c.value : "unset");
    EXPECT_EQ(WorkerThreads::Resolve(0), expected) << (c.value ? c.value : "unset");
  }
  unsetenv("SN_WORKER_THREADS");
}

TEST(WorkerThreadsTest, AnAskedCountIsKeptWithinTheLimit) {
  setenv("SN_WORKER_THREADS", "5", 1);
  EXPECT_EQ(WorkerThreads::Resolve(1), 1);  // the request wins over the environment
  EXPECT_EQ(WorkerThreads::Resolve(8), 8);
  EXPECT_EQ(WorkerThreads::Resolve(100), WorkerThreads::kMax);
  // A negative request counts as no request, so the environment's 5 applies.
  EXPECT_EQ(WorkerThreads::Resolve(-1), 5);
  unsetenv("SN_WORKER_THREADS");
}

}  // namespace
}  // namespace sn
