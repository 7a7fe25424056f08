#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "input/ButtonReader.h"
#include "input/InputManager.h"

namespace sn {
namespace {

// Writes a button from its per-frame work, as an on-screen control does.
class Presser : public Component {
  SN_COMPONENT(Presser, Component)
 public:
  std::string name = "Action";
  std::vector<bool> writes;  // written in this frame's Update, in order
  void Update() override {
    for (bool w : writes)
      InputManager::Instance(engine()).SetButton(name, w);
    writes.clear();
  }
};

struct Seen {
  bool held, down, up;
  bool operator==(const Seen&) const = default;
};

class InputManagerTest : public ::testing::Test {
 protected:
  InputManagerTest() {
    engine.CreateEmptyScene("Test");
    registry = &InputManager::Instance(engine);
    registry->AddButton("Action");
    presser = &engine.CreateObject("Presser").AddComponent<Presser>();
    engine.RunFrame(kFrame);
  }
  Seen Frame(std::vector<bool> writes = {}) {
    presser->writes = std::move(writes);
    engine.RunFrame(kFrame);
    return Now();
  }
  Seen Now() {
    return {registry->GetButton("Action"), registry->GetButtonDown("Action"),
            registry->GetButtonUp("Action")};
  }
  static constexpr float kFrame = 1.0f / 60.0f;
  Engine engine;
  InputManager* registry;
  Presser* presser;
};

TEST_F(InputManagerTest, PressIsSeenTheFrameAfterWithADownFlagForOneFrame) {
  // The write lands in frame N's after-frame step; readers of frame N+1 see it.
  EXPECT_EQ(Frame({true}), (Seen{true, true, false}));
  EXPECT_EQ(Frame(), (Seen{true, false, false}));
  EXPECT_EQ(Frame({false}), (Seen{false, false, true}));
  EXPECT_EQ(Frame(), (Seen{false, false, false}));
}

TEST_F(InputManagerTest, WritesOfOneFrameAreOred) {
  EXPECT_EQ(Frame({true, false}), (Seen{true, true, false}));   // press then release: held
  EXPECT_EQ(Frame({false, true}), (Seen{true, false, false}));  // already held: no new flag
  EXPECT_EQ(Frame({false}), (Seen{false, false, true}));
  EXPECT_EQ(Frame({false}), (Seen{false, false, false}));  // released again: no up flag
}

TEST_F(InputManagerTest, TwoControlsOnOneNameLastAppliedWriteWins) {
  auto& other = engine.CreateObject("Other").AddComponent<Presser>();
  engine.RunFrame(kFrame);
  other.writes = {true};
  EXPECT_EQ(Frame({true}), (Seen{true, true, false}));
  EXPECT_EQ(Frame({false}), (Seen{false, false, true}));  // the other one still "holds" it
}

TEST_F(InputManagerTest, UnknownNamesReadNeutralAndCreateNothing) {
  EXPECT_FLOAT_EQ(registry->GetAxis("Nope"), 0);
  EXPECT_FALSE(registry->GetButton("Nope"));
  EXPECT_FALSE(registry->GetButtonDown("Nope"));
  EXPECT_EQ(registry->GetAxisId("Nope"), -1);
  registry->SetAxis("Nope", 3);
  registry->SetButton("Later", true);  // registered only afterwards: dropped
  registry->AddButton("Later");
  engine.RunFrame(kFrame);
  EXPECT_FALSE(registry->GetButton("Later"));
  EXPECT_TRUE(registry->axes.empty());
  EXPECT_TRUE(registry->toSet.empty());
}

TEST_F(InputManagerTest, AxesRegisterOnceAndKeepTheirValues) {
  registry->AddAxis("Horizontal");
  registry->AddAxis("Horizontal");
  EXPECT_EQ(registry->axes.size(), 1u);
  registry->SetAxis("Horizontal", 0.5f);
  for (int i = 0; i < 3; ++i)
    engine.RunFrame(kFrame);
  EXPECT_FLOAT_EQ(registry->GetAxis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(registry->GetAxis(0), 0.5f);
  EXPECT_FLOAT_EQ(registry->GetAxis(-1), 0);
  EXPECT_FLOAT_EQ(registry->GetAxis(1), 0);  // equal to the number of names
  InputManager::Axis handle(engine, "Vertical");
  handle.Set(1);
  handle.Update(0.25f);
  EXPECT_FLOAT_EQ(handle.Get(), 1.25f);
}

TEST_F(InputManagerTest, AButtonReaderFollowsNamesAddedLaterAndTheRegistryInUse) {
  const ButtonReader action("Action");
  const ButtonReader jump("Jump");
  Frame({true});
  EXPECT_TRUE(action.Down(engine));
  EXPECT_FALSE(jump.Down(engine));
  EXPECT_EQ(registry->GetButtonId("Jump"), -1);  // reading registers nothing
  Frame();
  EXPECT_FALSE(action.Down(engine));

  registry->AddButton("Jump");  // a name missing at the first read is found once added
  presser->name = "Jump";
  Frame({true});
  EXPECT_TRUE(jump.Down(engine));
  EXPECT_FALSE(action.Down(engine));

  // A scene loaded anew brings its own registry, its names in another order: the slots found
  // before now name the other buttons.
  engine.CreateEmptyScene("Next");
  InputManager& next = InputManager::Instance(engine);
  next.AddButton("Jump");
  next.AddButton("Action");
  auto& nextPresser = engine.CreateObject("Presser").AddComponent<Presser>();
  engine.RunFrame(kFrame);
  nextPresser.writes = {true};
  engine.RunFrame(kFrame);
  EXPECT_TRUE(action.Down(engine));
  EXPECT_FALSE(jump.Down(engine));
  EXPECT_FALSE(next.GetButtonDown(7));  // a slot out of range
}

TEST_F(InputManagerTest, PressesApplyWhilePaused) {
  engine.time().SetTimeScale(0);
  EXPECT_EQ(Frame({true}), (Seen{true, true, false}));
}

TEST_F(InputManagerTest, ASecondRegistryDestroysOnlyItsOwnComponent) {
  GameObject& holder = engine.CreateObject("Second");
  InputManager& second = holder.AddComponent<InputManager>();
  Ref<InputManager> secondRef(&second);
  engine.RunFrame(kFrame);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(InputManager::instance.get(), registry);
  EXPECT_NE(engine.Find("Second"), nullptr);
}

TEST_F(InputManagerTest, ConfiguredNamesGetSlotsBeforeTheFirstFrame) {
  engine.CreateEmptyScene("Next");  // the old registry goes with its scene
  EXPECT_FALSE(InputManager::instance);
  GameObject& o = engine.CreateObject("Configured");
  auto configured = std::make_unique<InputManager>();
  configured->buttons = {"Run", "Jump"};
  configured->axes = {"Mouse X"};
  InputManager& im = static_cast<InputManager&>(o.Attach(std::move(configured)));
  EXPECT_EQ(&InputManager::Instance(engine), &im);
  engine.RunFrame(kFrame);
  EXPECT_EQ(im.buttonsStates.size(), 2u);
  EXPECT_EQ(im.values.size(), 1u);
  im.SetButton("Jump", true);
  engine.RunFrame(kFrame);
  EXPECT_TRUE(im.GetButtonDown("Jump"));
}

TEST_F(InputManagerTest, InstanceCreatesARegistryWhenNoneExists) {
  engine.CreateEmptyScene("Empty");
  InputManager& made = InputManager::Instance(engine);
  EXPECT_EQ(made.gameObject().name(), "InputManager");
  EXPECT_TRUE(made.axes.empty());
  EXPECT_EQ(&InputManager::Instance(engine), &made);
}

// Registers an axis when enabled, as the touch controls do.
class AxisUser : public Component {
  SN_COMPONENT(AxisUser, Component)
 public:
  void OnEnable() override { InputManager::Axis(engine(), "Touch Axis"); }
};

TEST(InputManagerLoadOrderTest, AControlLoadedBeforeTheRegistryLosesNoName) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("sn_input_order_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The control's object comes first in the file, so it is enabled before the registry exists.
  std::ofstream(dir / "order.json") << R"({"format": 1, "objects": [
    {"name": "Stick", "components": [{"type": "AxisUser"}]},
    {"name": "InputManager", "components": [{"type": "InputManager",
      "axes": ["Horizontal"], "buttons": ["Jump"]}]}]})";
  Engine engine;
  engine.assets().SetRoot(dir);
  engine.types().Register<InputManager>();
  engine.types().Register<AxisUser>();
  ASSERT_TRUE(engine.LoadSceneFile("order.json", "Order")) << engine.lastLoadError();
  engine.RunFrame(1.0f / 60);
  InputManager& registry = InputManager::Instance(engine);
  EXPECT_EQ(registry.GetAxisId("Touch Axis"), 0);
  EXPECT_EQ(registry.GetAxisId("Horizontal"), 1);
  registry.SetButton("Jump", true);
  engine.RunFrame(1.0f / 60);
  EXPECT_TRUE(registry.GetButtonDown("Jump"));
  EXPECT_EQ(engine.FindObjectsOfType<InputManager>().size(), 1u);
  InputManager::instance.reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sn
