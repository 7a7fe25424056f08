/*
 * Pins down what one RunFrame call does: the order of its phases, which components each hook
 * reaches, how many physics steps scaled time yields and how the clocks advance. Components and a
 * service append hook names to a string vector owned by the test, which compares the whole vector
 * with an expected list, so a missing, extra or misplaced call fails. Each vector is declared
 * before its engine and so outlives it.
 */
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
  // Optional: without a journal the component still counts, which is all the step-count test
  // needs.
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
  // Does not call the base hook, so this object writes one late line a frame. FixedUpdate and
  // Update are inherited and write the same names as a plain Counter, which is why those names
  // appear twice in the expected list.
  void LateUpdate() override {
    if (journal) journal->push_back("LateUpdate(last)");
  }
};

class JournalService : public Service {
 public:
  // Keeps a reference to the caller's vector, so the vector must outlive the service.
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
  // Created before the plain Counter on purpose: in creation order its LateUpdate would come
  // first, so finding it last shows that the execution order decides.
  auto& late = engine.CreateObject("Late").AddComponent<LateCounter>();
  late.journal = &journal;
  auto& first = engine.CreateObject("First").AddComponent<Counter>();
  first.journal = &journal;
  // 0.02 s is one physics step, so each component's FixedUpdate runs once, and both run before the
  // single PhysicsStep.
  engine.RunFrame(0.02f);
  const std::vector<std::string> expected{
      "BeginFrame", "FixedUpdate", "FixedUpdate", "PhysicsStep",      "Deliver", "Update",
      "Update",     "Navigation",  "LateUpdate",  "LateUpdate(last)", "EndFrame"};
  EXPECT_EQ(journal, expected);
}

// Writes "label.Hook" for the hooks of the classes below.
class Noted : public Component {
  SN_COMPONENT(Noted, Component)
 public:
  std::string label;
  std::vector<std::string>* journal = nullptr;

 protected:
  // The journal is not checked for null, so it must be set before the first hook that notes
  // something.
  void Note(const char* hook) { journal->push_back(label + "." + hook); }
};

class UpdateOnly : public Noted {
  SN_COMPONENT(UpdateOnly, Noted)
 public:
  void Update() override { Note("Update"); }
};

// Adds a hook without a type info of its own: its type() is UpdateOnly's.
class UntypedLate : public UpdateOnly {
 public:
  void LateUpdate() override { Note("LateUpdate"); }
};

class EarlyPrivateLate : public Noted {
  SN_COMPONENT(EarlyPrivateLate, Noted)
 public:
  static void Describe(TypeBuilder<EarlyPrivateLate>& t) { t.Order(-5); }

 private:
  void LateUpdate() override { Note("LateUpdate"); }
};

static_assert(FrameHooks::Of<Noted>() == 0);
static_assert(FrameHooks::Of<UpdateOnly>() == FrameHooks::kUpdate);
// The Update inherited from UpdateOnly counts as well as the class's own LateUpdate, although the
// two classes share one type info.
static_assert(FrameHooks::Of<UntypedLate>() == (FrameHooks::kUpdate | FrameHooks::kLateUpdate));
// A private override still has to be found, since the engine calls it through the base class.
static_assert(FrameHooks::Of<EarlyPrivateLate>() == FrameHooks::kLateUpdate);
static_assert(FrameHooks::Of<Recorder>() == FrameHooks::kAll);

template <class T>
T& Labelled(T& c, const std::string& label, std::vector<std::string>& journal) {
  c.label = label;
  c.journal = &journal;
  return c;
}

// Each hook runs on the components whose class defines it, however they were added, and by
// execution order across classes that define different hooks.
TEST(FrameLoopTest, HooksReachEveryClassThatDefinesThemInExecutionOrder) {
  std::vector<std::string> journal;
  Engine engine;
  engine.CreateEmptyScene("Test");
  Labelled(engine.CreateObject("A").AddComponent<Recorder>(), "all", journal);
  // Adding by runtime type gives back a base pointer; the cast holds because the type asked for
  // was UpdateOnly.
  Component* typed = engine.CreateObject("B").AddComponent(UpdateOnly::StaticType());
  Labelled(static_cast<UpdateOnly&>(*typed), "typed", journal);
  Labelled(engine.CreateObject("C").AddComponent<UntypedLate>(), "untyped", journal);
  // Attached last, yet its order of -5 puts its LateUpdate ahead of the one from "all".
  auto early = std::make_unique<EarlyPrivateLate>();
  Labelled(*early, "early", journal);
  engine.CreateObject("D").Attach(std::move(early));
  engine.RunFrame(0.02f);  // one physics step
  const std::vector<std::string> expected{"all.Start",      "all.FixedUpdate",   "all.Update",
                                          "typed.Update",   "untyped.Update",    "early.LateUpdate",
                                          "all.LateUpdate", "untyped.LateUpdate"};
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
  // Steps follow scaled time in units of 0.02 s: 60 frames of 1/60 s at scale 0.5 make 0.5 s,
  // hence 25 steps. Updates follow frames alone, so they go on at scale 0.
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
  // Ten frames of 0.1 s add up to 1.0 s unscaled and, at scale 0.5, to 0.5 s scaled; deltaTime is
  // the scaled 0.05 of the last frame.
  EXPECT_NEAR(engine.time().time(), 0.5, 1e-5);
  EXPECT_NEAR(engine.time().unscaledTime(), 1.0, 1e-5);
  EXPECT_NEAR(engine.time().deltaTime(), 0.05, 1e-6);
  EXPECT_EQ(engine.time().frameCount(), 10);
  // A new scene restarts timeSinceLevelLoad but keeps the time scale: one frame of 0.1 s then
  // reads 0.05, not 0.1 or 0.55.
  engine.CreateEmptyScene("Again");
  engine.RunFrame(0.1f);
  EXPECT_NEAR(engine.time().timeSinceLevelLoad(), 0.05, 1e-5);
}

}  // namespace
}  // namespace sn::testing
