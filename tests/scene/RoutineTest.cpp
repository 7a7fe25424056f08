/*
 * Drives coroutines and delayed calls on one component through fixed 0.1 s frames and checks in
 * which frame they go on. The fixture puts a Timed component into an empty scene; its routines log
 * into events, which the tests compare after a chosen number of frames.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

namespace sn::testing {
namespace {

// The 0.25 s waits end between frame two (0.2 s) and frame three (0.3 s), so float rounding cannot
// move the expected frame.
constexpr float kFrame = 0.1f;

class Timed : public Component {
  SN_COMPONENT(Timed, Component)
 public:
  std::vector<std::string> events;

  Routine Scaled() {
    events.push_back("begin");
    co_await WaitSeconds{0.25f};
    events.push_back("scaled");
  }
  Routine Unscaled() {
    co_await WaitRealtime{0.25f};
    events.push_back("unscaled");
  }
  Routine Child() {
    co_await NextFrame{};
    events.push_back("child");
  }
  Routine Parent() {
    co_await Child();
    events.push_back("parent");
  }
  Routine Forever() {
    while (true) {
      co_await NextFrame{};
      events.push_back("tick");
    }
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  RoutineTest() {
    engine.CreateEmptyScene("Test");
    timed = &engine.CreateObject("T").AddComponent<Timed>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      engine.RunFrame(kFrame);
  }
  Engine engine;
  Timed* timed;
};

TEST_F(RoutineTest, ScaledWaitRunsUpToFirstWaitAtOnceAndResumesAfterScaledTime) {
  timed->StartRoutine(timed->Scaled());
  EXPECT_EQ(timed->events, std::vector<std::string>{"begin"});
  Frames(2);  // 0.2 s
  EXPECT_EQ(timed->events.size(), 1u);
  Frames(1);  // 0.3 s
  EXPECT_EQ(timed->events.back(), "scaled");
}

TEST_F(RoutineTest, ScaledWaitStandsStillAtTimeScaleZeroButUnscaledRuns) {
  engine.time().SetTimeScale(0);
  timed->StartRoutine(timed->Scaled());
  timed->StartRoutine(timed->Unscaled());
  Frames(5);
  EXPECT_EQ(timed->events, (std::vector<std::string>{"begin", "unscaled"}));
  engine.time().SetTimeScale(1);
  // The five frames at scale 0 added nothing to the scaled wait, so it still needs the full three
  // frames.
  Frames(3);
  EXPECT_EQ(timed->events.back(), "scaled");
}

TEST_F(RoutineTest, AwaitingAChildRoutineWaitsForItsEnd) {
  timed->StartRoutine(timed->Parent());
  EXPECT_TRUE(timed->events.empty());
  Frames(1);
  EXPECT_EQ(timed->events, std::vector<std::string>{"child"});
  // The child ends in frame one, but the parent goes on only in the next frame, not within the
  // same one.
  Frames(1);
  EXPECT_EQ(timed->events, (std::vector<std::string>{"child", "parent"}));
}

TEST_F(RoutineTest, StopAndDeactivationEndRoutines) {
  RoutineHandle h = timed->StartRoutine(timed->Forever());
  Frames(2);
  EXPECT_EQ(timed->events.size(), 2u);
  timed->StopRoutine(h);
  Frames(2);
  EXPECT_EQ(timed->events.size(), 2u);
  timed->StartRoutine(timed->Forever());
  timed->gameObject().SetActive(false);
  Frames(2);
  EXPECT_EQ(timed->events.size(), 2u);
}

TEST_F(RoutineTest, DelayedCallsCountScaledOrUnscaledTime) {
  int scaled = 0;
  int unscaled = 0;
  engine.time().SetTimeScale(0.5f);
  timed->Invoke([&] { ++scaled; }, 0.2f);
  timed->InvokeRealtime([&] { ++unscaled; }, 0.2f);
  Frames(2);  // 0.1 s scaled, 0.2 s unscaled
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(unscaled, 1);
  // Four frames at half scale add up to 0.2 s scaled, which just reaches the delay.
  Frames(2);
  EXPECT_EQ(scaled, 1);
  timed->Invoke([&] { ++scaled; }, 0.1f);
  timed->CancelInvokes();
  // Five frames give 0.25 s scaled, well past the 0.1 s delay, so a call that was still pending
  // would show.
  Frames(5);
  EXPECT_EQ(scaled, 1);
}

TEST_F(RoutineTest, RoutinesEndWithTheirComponent) {
  timed->StartRoutine(timed->Forever());
  engine.Destroy(timed->gameObject());
  Frames(3);  // must not resume a routine whose component is gone
  SUCCEED();
}

}  // namespace
}  // namespace sn::testing
