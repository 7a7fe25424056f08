// Objects made by the hooks of a scene's dying objects: they die with that scene.
#include <gtest/gtest.h>

#include <algorithm>

#include "Recorder.h"
#include "platform/core/Log.h"

namespace sn::testing {
namespace {

using Lines = std::vector<std::string>;

// A find-or-create singleton in the style of the input registry: it lives in the scene that
// first asks for it, unless `persist` moves it to the survivors.
class Registry : public Component {
  SN_COMPONENT(Registry, Component)

 public:
  static Ref<Registry> instance;
  static std::vector<std::string>* journal;
  static bool persist;
  static void Describe(TypeBuilder<Registry>&) {}

  static Registry& Instance(Engine& engine) {
    if (!instance) {
      GameObject& object = engine.CreateObject("Registry");
      instance = &object.AddComponent<Registry>();
      if (persist) engine.DontDestroyOnLoad(object);
    }
    return *instance;
  }
  void Awake() override { Note("Awake"); }
  void OnDestroy() override {
    Note("OnDestroy");
    if (instance.get() == this) instance.reset();
  }

 private:
  static void Note(const char* hook) {
    if (journal) journal->push_back(std::string("registry.") + hook);
  }
};
Ref<Registry> Registry::instance;
std::vector<std::string>* Registry::journal = nullptr;
bool Registry::persist = false;

// Reaches for the registry as it goes, as a control lets go of its button.
class Control : public Component {
  SN_COMPONENT(Control, Component)

 public:
  static void Describe(TypeBuilder<Control>&) {}
  void OnDisable() override { Registry::Instance(engine()); }
};

// Leaves a recorded object behind when it is destroyed; `generations` more of itself follow.
class Spawner : public Component {
  SN_COMPONENT(Spawner, Component)

 public:
  int generations = 0;
  std::vector<std::string>* journal = nullptr;
  static void Describe(TypeBuilder<Spawner>&) {}

  void OnDestroy() override {
    GameObject& left = engine().CreateObject("Left" + std::to_string(generations));
    auto recorder = std::make_unique<Recorder>();
    recorder->label = left.name();
    recorder->journal = journal;
    left.Attach(std::move(recorder));
    if (generations > 0) {
      auto next = std::make_unique<Spawner>();
      next->generations = generations - 1;
      next->journal = journal;
      left.Attach(std::move(next));
    }
  }
};

// Asks for a scene of its own while its scene goes.
class SceneChanger : public Component {
  SN_COMPONENT(SceneChanger, Component)

 public:
  static void Describe(TypeBuilder<SceneChanger>&) {}
  void OnDestroy() override { engine().CreateEmptyScene("Elsewhere"); }
};

class SceneUnloadTest : public ::testing::Test {
 protected:
  SceneUnloadTest() {
    Registry::journal = &journal;
    Registry::persist = false;
  }
  ~SceneUnloadTest() override { Registry::journal = nullptr; }

  static GameObject& WithControl(Engine& engine, const std::string& name) {
    GameObject& object = engine.CreateObject(name);
    object.AddComponent<Control>();
    return object;
  }
  void AddSpawner(GameObject& object, int generations) {
    auto spawner = std::make_unique<Spawner>();
    spawner->generations = generations;
    spawner->journal = &journal;
    object.Attach(std::move(spawner));
  }
  static bool Logged(const std::string& part) {
    const auto& lines = Log::Get().Captured();
    return std::any_of(lines.begin(), lines.end(), [&](const LogLine& line) {
      return line.text.find(part) != std::string::npos;
    });
  }

  std::vector<std::string> journal;  // outlives the engine, whose teardown still writes to it
};

TEST_F(SceneUnloadTest, ObjectMadeByADyingObjectDiesWithTheSceneAfterItsWholeLife) {
  Engine engine;
  engine.CreateEmptyScene("First");
  AddSpawner(engine.CreateObject("Spawner"), 0);
  engine.CreateEmptyScene("Next");
  EXPECT_EQ(journal,
            (Lines{"Left0.Awake", "Left0.OnEnable", "Left0.OnDisable", "Left0.OnDestroy"}));
  EXPECT_EQ(engine.Find("Left0"), nullptr);
  engine.RunFrame(0.02f);  // the frame's lists hold nothing that was freed
  EXPECT_EQ(journal.size(), 4u);
}

TEST_F(SceneUnloadTest, RegistryRemadeAmongTheDyingGoesWithThemOnSceneChangeAndQuit) {
  for (const bool quit : {false, true}) {
    SCOPED_TRACE(quit ? "quit" : "scene change");
    journal.clear();
    {
      Engine engine;
      engine.CreateEmptyScene("School");
      Registry::Instance(engine);  // the scene's registry goes first, the control after it
      WithControl(engine, "Button");
      if (!quit) {
        engine.CreateEmptyScene("Next");
        EXPECT_EQ(engine.FindObjectOfType<Registry>(true), nullptr);
        engine.RunFrame(0.02f);
      }
    }
    EXPECT_EQ(journal, (Lines{"registry.Awake", "registry.OnDestroy", "registry.Awake",
                              "registry.OnDestroy"}));
    EXPECT_FALSE(Registry::instance);
  }
}

TEST_F(SceneUnloadTest, SurvivingRegistryServesTheDyingAndTheNextScene) {
  Registry::persist = true;
  Engine engine;
  engine.CreateEmptyScene("School");
  Registry& registry = Registry::Instance(engine);
  WithControl(engine, "Button");
  engine.CreateEmptyScene("Next");
  EXPECT_EQ(engine.FindObjectOfType<Registry>(), &registry);
  EXPECT_EQ(journal, (Lines{"registry.Awake"}));
}

TEST_F(SceneUnloadTest, NoObjectMadeDuringAnUnloadSlipsIntoTheSurvivors) {
  Registry::persist = true;
  Log::Get().ClearCapture();
  Engine engine;
  engine.CreateEmptyScene("School");
  WithControl(engine, "Button");  // its registry is made while the School unloads
  engine.CreateEmptyScene("Next");
  EXPECT_EQ(engine.FindObjectOfType<Registry>(true), nullptr);
  EXPECT_TRUE(Logged("its scene is unloading"));
  Registry::Instance(engine);  // the next scene's own registry survives as asked
  engine.CreateEmptyScene("Third");
  EXPECT_NE(engine.FindObjectOfType<Registry>(), nullptr);
}

TEST_F(SceneUnloadTest, SurvivorThatLeavesAnObjectAtQuitTakesItAlong) {
  {
    Engine engine;
    engine.CreateEmptyScene("School");
    GameObject& keeper = engine.CreateObject("Keeper");
    AddSpawner(keeper, 0);
    engine.DontDestroyOnLoad(keeper);
  }
  EXPECT_EQ(journal,
            (Lines{"Left0.Awake", "Left0.OnEnable", "Left0.OnDisable", "Left0.OnDestroy"}));
}

TEST_F(SceneUnloadTest, EndlessChainOfObjectsStopsWithAnError) {
  Log::Get().ClearCapture();
  Engine engine;
  engine.CreateEmptyScene("First");
  AddSpawner(engine.CreateObject("Spawner"), 1000);
  engine.CreateEmptyScene("Next");
  EXPECT_TRUE(Logged("kept making objects"));
  EXPECT_LT(journal.size(), 1000u);
  // Every object that woke also went through its OnDestroy.
  const auto count = [&](const std::string& hook) {
    return std::count_if(journal.begin(), journal.end(),
                         [&](const std::string& line) { return line.ends_with(hook); });
  };
  EXPECT_EQ(count(".Awake"), count(".OnDestroy"));
  EXPECT_TRUE(engine.activeScene()->objects().empty());
  engine.RunFrame(0.02f);
}

TEST_F(SceneUnloadTest, SceneAskedForFromADyingObjectIsRefused) {
  Log::Get().ClearCapture();
  Engine engine;
  engine.CreateEmptyScene("First");
  engine.CreateObject("Changer").AddComponent<SceneChanger>();
  AddSpawner(engine.CreateObject("Spawner"), 0);
  engine.CreateEmptyScene("Next");
  EXPECT_EQ(engine.activeScene()->name(), "Next");
  EXPECT_TRUE(Logged("'Elsewhere' not created: a scene is unloading"));
  EXPECT_EQ(journal.back(), "Left0.OnDestroy");  // the rest of the scene still went down
}

}  // namespace
}  // namespace sn::testing
