#include <gtest/gtest.h>

#include "Recorder.h"

namespace sn::testing {
namespace {

// Counts physics steps and frames, and notes where the service hooks fall between them.
class Counter : public Component {
  SN_COMPONENT(Counter, Component)
 public:
  int fixed = 0;
  int updates = 0;
  std::vector<std::string>* journal = nullptr;
  void FixedUpdate() override {
    ++fixed;
    if (journal) journal->push_back("FixedUpdate");
  }
  void Update() override {
    ++updates;
    if (journal) journal->push_back("Update");
  }
  void LateUpdate() override {
    if (journal) journal->push_back("LateUpdate");
  }
};

// Runs last in every phase.
class LateCounter : public Counter {
  SN_COMPONENT(LateCounter, Counter)
 public:
  static void Describe(TypeBuilder<LateCounter>& t) { t.Order(1000); }
  void LateUpdate() override {
    if (journal) journal->push_back("LateUpdate(last)");
  }
};

class JournalService : public Service {
 public:
  explicit JournalService(std::vector<std::string>& j) : journal(j) {}
  void BeginFrame() override { journal.push_back("BeginFrame"); }
  void PhysicsStep(float) override { journal.push_back("PhysicsStep"); }
  void DeliverPhysicsEvents() override { journal.push_back("Deliver"); }
  void NavigationStep(float) override { journal.push_back("Navigation"); }
  void EndFrame() override { journal.push_back("EndFrame"); }
  std::vector<std::string>& journal;
};

TEST(FrameLoopTest, PhasesRunInOrderAndTheLastOrderRunsLast) {
  std::vector<std::string> journal;
  Engine engine;
  engine.AddService(std::make_unique<JournalService>(journal));
  engine.CreateEmptyScene("Test");
  auto& late = engine.CreateObject("Late").AddComponent<LateCounter>();
  late.journal = &journal;
  auto& first = engine.CreateObject("First").AddComponent<Counter>();
  first.journal = &journal;
  engine.RunFrame(0.02f);
  const std::vector<std::string> expected{
      "BeginFrame", "FixedUpdate", "FixedUpdate", "PhysicsStep",      "Deliver", "Update",
      "Update",     "Navigation",  "LateUpdate",  "LateUpdate(last)", "EndFrame"};
  EXPECT_EQ(journal, expected);
}

struct StepCase {
  float timeScale;
  int frames;
  float frameDt;
  int expectedSteps;
};

class PhysicsStepsTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(PhysicsStepsTest, StepsFollowScaledTime) {
  const StepCase c = GetParam();
  Engine engine;
  engine.CreateEmptyScene("Test");
  auto& counter = engine.CreateObject("C").AddComponent<Counter>();
  engine.time().SetTimeScale(c.timeScale);
  for (int i = 0; i < c.frames; ++i)
    engine.RunFrame(c.frameDt);
  EXPECT_EQ(counter.fixed, c.expectedSteps);
  EXPECT_EQ(counter.updates, c.frames);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, PhysicsStepsTest,
                         ::testing::Values(StepCase{1.0f, 60, 1.0f / 60, 50},  // one second
                                           StepCase{0.5f, 60, 1.0f / 60, 25},
                                           StepCase{2.0f, 60, 1.0f / 60, 100},
                                           StepCase{0.0f, 60, 1.0f / 60, 0},  // paused
                                           StepCase{1.0f, 10, 0.1f, 50}));    // 5 steps a frame

TEST(FrameLoopTest, TimeCountsScaledAndUnscaled) {
  Engine engine;
  engine.CreateEmptyScene("Test");
  engine.time().SetTimeScale(0.5f);
  for (int i = 0; i < 10; ++i)
    engine.RunFrame(0.1f);
  EXPECT_NEAR(engine.time().time(), 0.5, 1e-5);
  EXPECT_NEAR(engine.time().unscaledTime(), 1.0, 1e-5);
  EXPECT_NEAR(engine.time().deltaTime(), 0.05, 1e-6);
  EXPECT_EQ(engine.time().frameCount(), 10);
  engine.CreateEmptyScene("Again");
  engine.RunFrame(0.1f);
  EXPECT_NEAR(engine.time().timeSinceLevelLoad(), 0.05, 1e-5);
}

}  // namespace
}  // namespace sn::testing
