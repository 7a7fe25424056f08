/*
 * Checks when components receive their lifecycle hooks as objects are activated, enabled,
 * destroyed, reparented or carried into another scene, and what lookups, messages and Refs report
 * along the way. Most hook tests attach a Recorder that writes "label.Hook" lines into the
 * fixture's journal, then drain it with Take or TakeAll after each action. Draining also discards
 * setup lines, so each comparison covers just what happened since the last one.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

namespace sn::testing {
namespace {

// Shorter than the 0.02 s physics step, so a frame of this length may hold no step at all; tests
// that use it compare through Take, which drops those lines.
constexpr float kFrame = 1.0f / 60.0f;

class LifecycleTest : public ::testing::Test {
 protected:
  // Creates the scene first, so that each test can add objects at once.
  LifecycleTest() { engine.CreateEmptyScene("Test"); }

  Recorder& AddRecorder(GameObject& object, const std::string& label) {
    // Set the journal before Awake can run: attach a configured component.
    auto r = std::make_unique<Recorder>();
    r->label = label;
    r->journal = &journal;
    // The cast is valid because the attached component is the Recorder made above. Ownership
    // passes to the object, and the caller keeps a plain reference that lasts only as long as the
    // component.
    return static_cast<Recorder&>(object.Attach(std::move(r)));
  }

  /// The journal so far, without physics steps (whose count depends on the frame times).
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    for (auto& line : journal) {
      if (line.find("FixedUpdate") == std::string::npos) out.push_back(line);
    }
    // Clears the filtered lines too, so FixedUpdate entries dropped here cannot turn up in a later
    // TakeAll.
    journal.clear();
    return out;
  }
  std::vector<std::string> TakeAll() {
    std::vector<std::string> out;
    // Swapping with an empty vector hands over the lines and leaves the journal empty in one step.
    out.swap(journal);
    return out;
  }

  std::vector<std::string> journal;  // outlives the engine, whose teardown still writes to it
  Engine engine;
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, ActiveObjectRunsAwakeEnableAtOnceAndStartBeforeFirstFrame) {
  GameObject& o = engine.CreateObject("A");
  AddRecorder(o, "a");
  EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable"}));
  engine.RunFrame(0.02f);  // exactly one physics step is due
  EXPECT_EQ(TakeAll(), (Lines{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectRunsNothingUntilActivated) {
  GameObject& o = engine.CreateObject("A");
  // Deactivated before the recorder is attached; otherwise Awake and OnEnable would run during the
  // attach.
  o.SetActive(false);
  AddRecorder(o, "a");
  engine.RunFrame(kFrame);
  EXPECT_TRUE(Take().empty());
  o.SetActive(true);
  EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable"}));
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_EQ(Take(), (Lines{"a.OnDisable", "a.OnEnable"}));  // Awake runs only once
}

TEST_F(LifecycleTest, ChildOfInactiveParentWaitsForParent) {
  GameObject& parent = engine.CreateObject("P");
  GameObject& child = engine.CreateObject("C");
  child.transform().SetParent(&parent.transform());
  parent.SetActive(false);
  AddRecorder(child, "c");
  // The child's own flag stays true; only the parent's state holds it back. That is why activating
  // the parent alone is enough to wake it.
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  EXPECT_TRUE(Take().empty());
  parent.SetActive(true);
  EXPECT_EQ(Take(), (Lines{"c.Awake", "c.OnEnable"}));
}

// A component that activates another object in the middle of its Update.
class Activator : public Component {
  SN_COMPONENT(Activator, Component)
 public:
  GameObject* target = nullptr;
  void Update() override {
    if (target) target->SetActive(true);
    // Cleared after the first use, so later frames do not activate the target again.
    target = nullptr;
  }
};

TEST_F(LifecycleTest, ActivationMidFrameStartsOnTheNextFrame) {
  GameObject& later = engine.CreateObject("Later");
  later.SetActive(false);
  AddRecorder(later, "l");
  GameObject& a = engine.CreateObject("Activator");
  a.AddComponent<Activator>().target = &later;
  engine.RunFrame(kFrame);  // Update activates "Later": Awake and OnEnable at once, nothing more
  EXPECT_EQ(Take(), (Lines{"l.Awake", "l.OnEnable"}));
  engine.RunFrame(kFrame);
  // Start was held over from the frame of the activation, and neither Update nor LateUpdate ran
  // before it.
  EXPECT_EQ(Take(), (Lines{"l.Start", "l.Update", "l.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentStartsOnlyWhenEnabled) {
  GameObject& o = engine.CreateObject("A");
  auto r = std::make_unique<Recorder>();
  r->label = "a";
  r->journal = &journal;
  // Disabled before attaching, so that Awake, which depends on the object being active, is seen
  // apart from OnEnable and Start, which also need the component enabled.
  r->SetEnabled(false);
  Recorder& rec = static_cast<Recorder&>(o.Attach(std::move(r)));
  EXPECT_EQ(Take(), (Lines{"a.Awake"}));
  engine.RunFrame(kFrame);
  EXPECT_TRUE(Take().empty());
  rec.SetEnabled(true);
  engine.RunFrame(kFrame);
  EXPECT_EQ(Take(), (Lines{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  GameObject& o = engine.CreateObject("A");
  GameObject& child = engine.CreateObject("B");
  child.transform().SetParent(&o.transform());
  AddRecorder(o, "a");
  AddRecorder(child, "b");
  engine.RunFrame(kFrame);
  // Drops the Awake, OnEnable and Start lines, leaving only the frame in which the objects die.
  Take();
  Ref<GameObject> ref(&o);
  Ref<GameObject> childRef(&child);
  engine.Destroy(o);
  EXPECT_TRUE(ref);  // still there until the frame ends
  EXPECT_TRUE(Take().empty());
  engine.RunFrame(kFrame);
  // The doomed objects still get a full frame. Then OnDisable runs on parent and child before
  // OnDestroy runs on either, the parent first in both passes.
  EXPECT_EQ(Take(), (Lines{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "a.OnDisable",
                           "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(engine.Find("A"), nullptr);
}

TEST_F(LifecycleTest, DestroyImmediateRunsHooksAtOnce) {
  GameObject& o = engine.CreateObject("A");
  Recorder& r = AddRecorder(o, "a");
  Take();
  Ref<Recorder> ref(&r);
  // Removes the component alone; its object lives on, so asking it for a Recorder below is still
  // valid. The Ref stands in for the plain reference, which must not be used after this call.
  engine.DestroyImmediate(r);
  EXPECT_EQ(Take(), (Lines{"a.OnDisable", "a.OnDestroy"}));
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
  engine.RunFrame(kFrame);
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(ref);
}

// Destroys itself in Update: no hook runs after that frame's OnDestroy.
class SelfDestroyer : public Component {
  SN_COMPONENT(SelfDestroyer, Component)
 public:
  int updates = 0;
  void Update() override {
    ++updates;
    // The last statement on purpose: nothing touches the component once its object has been
    // destroyed.
    engine().DestroyImmediate(gameObject());
  }
};

TEST_F(LifecycleTest, ImmediateSelfDestructionDuringUpdateIsSafe) {
  GameObject& o = engine.CreateObject("A");
  // Added before the recorder so that its Update runs first; the recorder has had its Start by
  // then but never reaches its own Update.
  o.AddComponent<SelfDestroyer>();
  AddRecorder(o, "a");
  Take();
  engine.RunFrame(kFrame);  // Start runs; then Update destroys the object mid-phase
  EXPECT_EQ(Take(), (Lines{"a.Start", "a.OnDisable", "a.OnDestroy"}));
  engine.RunFrame(kFrame);
  EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, RefsToDestroyedComponentsReadAsMissing) {
  GameObject& o = engine.CreateObject("A");
  Ref<Transform> t(&o.transform());
  EXPECT_TRUE(t);
  engine.Destroy(o);
  // Destroy only marks the object, so a frame has to end before the Ref to its Transform reads as
  // missing.
  engine.RunFrame(kFrame);
  EXPECT_FALSE(t);
  EXPECT_EQ(t.get(), nullptr);
}

// Answers a message with a float argument.
class Listener : public Component {
  SN_COMPONENT(Listener, Component)
 public:
  float heard = 0;
  int pokes = 0;
  void Hear(float v) { heard = v; }
  void Poke() { ++pokes; }
  static void Describe(TypeBuilder<Listener>& t) {
    // Binds each message name to a member function; SendMessage finds handlers by these names and
    // returns false for a name that nobody declared.
    t.Message("Hear", &Listener::Hear).Message("Poke", &Listener::Poke);
  }
};

TEST_F(LifecycleTest, SendMessageReachesDeclaredHandlers) {
  GameObject& o = engine.CreateObject("A");
  Listener& l = o.AddComponent<Listener>();
  EXPECT_TRUE(o.SendMessage("Hear", 2.5f));
  EXPECT_TRUE(o.SendMessage("Hear", 3));  // an int converts to the float parameter
  EXPECT_TRUE(o.SendMessage("Poke"));
  EXPECT_FALSE(o.SendMessage("Nobody"));
  // The second message overwrote 2.5 with 3, which shows that the int arrived converted rather
  // than being ignored.
  EXPECT_FLOAT_EQ(l.heard, 3.0f);
  EXPECT_EQ(l.pokes, 1);
}

TEST_F(LifecycleTest, FindSeesActiveObjectsOnly) {
  GameObject& a = engine.CreateObject("A");
  GameObject& b = engine.CreateObject("B");
  b.transform().SetParent(&a.transform());
  b.SetTag("Player");
  b.AddComponent<Listener>();
  EXPECT_EQ(engine.Find("B"), &b);
  EXPECT_EQ(engine.Find("A/B"), &b);
  EXPECT_EQ(engine.FindWithTag("Player"), &b);
  EXPECT_NE(engine.FindObjectOfType<Listener>(), nullptr);
  // Only the parent is switched off. B's own flag is untouched, yet every lookup loses it, because
  // they go by the state of the whole hierarchy.
  a.SetActive(false);
  EXPECT_EQ(engine.Find("B"), nullptr);
  EXPECT_EQ(engine.FindWithTag("Player"), nullptr);
  EXPECT_EQ(engine.FindObjectOfType<Listener>(), nullptr);
  // Passing true includes inactive objects, so the component is found again.
  EXPECT_NE(engine.FindObjectOfType<Listener>(true), nullptr);
}

TEST_F(LifecycleTest, SurvivorsOutliveSceneChanges) {
  GameObject& keep = engine.CreateObject("Keep");
  AddRecorder(keep, "k");
  GameObject& lose = engine.CreateObject("Lose");
  AddRecorder(lose, "l");
  engine.DontDestroyOnLoad(keep);
  Take();
  engine.CreateEmptyScene("Next");
  // The old scene's objects go at once, without a frame being run. The kept object gets no hook at
  // all, neither a disable nor a second Awake.
  EXPECT_EQ(Take(), (Lines{"l.OnDisable", "l.OnDestroy"}));
  EXPECT_EQ(engine.Find("Keep"), &keep);
  EXPECT_EQ(engine.Find("Lose"), nullptr);
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPlacement) {
  GameObject& parent = engine.CreateObject("P");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetEulerAngles({0, 90, 0});
  GameObject& child = engine.CreateObject("C");
  child.transform().SetPosition({10, 0, 5});
  // Parented after both are placed: the world position must stay (10, 0, 5), so the local one is
  // recomputed from the offset (0, 0, 5) as seen by the turned parent.
  child.transform().SetParent(&parent.transform());
  EXPECT_NEAR(child.transform().position().x, 10, 1e-4);
  EXPECT_NEAR(child.transform().position().z, 5, 1e-4);
  // The child sits on the parent's -X side: parent yaw 90 maps local -X to world +Z.
  EXPECT_NEAR(child.transform().localPosition().x, -5, 1e-4);
  // The refusal is reported by the return value, since P is already the parent of C.
  EXPECT_FALSE(parent.transform().SetParent(&child.transform()));  // no cycles
}

}  // namespace
}  // namespace sn::testing
