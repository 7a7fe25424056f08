// The ability framework in a small world: a player with abilities and a searcher looking down
// +z, and interactable things placed on or off the sweep.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "interaction/Ability.h"
#include "interaction/AbilityCollect.h"
#include "interaction/AbilityInterfaceSearcher.h"
#include "interaction/ClickableTest.h"
#include "interaction/Door.h"
#include "interaction/EventManager.h"
#include "interaction/InteractionTypes.h"
#include "interaction/InterfaceCollect.h"
#include "interaction/OpenDoorAbility.h"
#include "platform/core/Log.h"
#include "platform/input/DeviceInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"

namespace sn {
namespace {

// The offset is sideways only: z is 2, the same depth as things that are found, so a thing placed
// here is missed because of its direction and not its distance.
constexpr Vec3 kOffTheSweep{10, 0, 2};

InputEvent Key(InputEvent::Type type, KeyCode key) {
  InputEvent e;
  e.type = type;
  e.key = key;
  return e;
}
InputEvent Mouse(InputEvent::Type type, int button, Vec2 position) {
  InputEvent e;
  e.type = type;
  e.button = button;
  e.position = position;
  return e;
}

// Fixture for one engine with an empty scene, holding a player and a child object that carries the
// searcher. A test adds its abilities, searcher and things first and then calls Step, since
// finding, losing and focusing are checked only after a frame has run.
class AbilityTest : public ::testing::Test {
 protected:
  AbilityTest() {
    // The log is shared by the whole process. Clearing the capture keeps a line logged by an
    // earlier test from satisfying a Contains check in this one.
    Log::Get().SetStderrEnabled(false);
    Log::Get().ClearCapture();
    // The event manager is a process-wide instance tied to an engine, so one left over from an
    // earlier test must go before this engine is used.
    EventManager::DestroyInstance();
    input = &engine.AddService(std::make_unique<DeviceInput>());
    engine.AddService(std::make_unique<PhysicsWorld>());
    engine.CreateEmptyScene("Abilities");
    player = &engine.CreateObject("Player");
    eyes = &engine.CreateObject("Eyes");
    eyes->transform().SetParent(&player->transform(), false);
  }
  // The destructor body runs before the members are destroyed, so the event manager goes while the
  // fixture's engine still exists.
  ~AbilityTest() override { EventManager::DestroyInstance(); }

  // Both listeners are attached before the first frame, so the very first find is recorded too.
  // Entries carry the class name only, as in "found AbilityCollect"; two abilities of one class
  // therefore leave equal strings and can be told apart only by counting.
  template <class A>
  A& AddAbility() {
    A& ability = player->AddComponent<A>();
    ability.onInterfaceFound.AddListener(
        [this, &ability] { events.push_back("found " + ability.type().name()); });
    ability.onInterfaceLost.AddListener(
        [this, &ability] { events.push_back("lost " + ability.type().name()); });
    return ability;
  }
  // The searcher sits on the child while the abilities sit on the player, so it has to be told
  // whose abilities to serve. The owner is set before the first frame, in which the abilities are
  // collected.
  AbilityInterfaceSearcher& AddSearcher() {
    auto& searcher = eyes->AddComponent<AbilityInterfaceSearcher>();
    searcher.abilitiesOwner = player;
    return searcher;
  }
  // The unit box reaches half a unit to each side of the position, so a thing at z = 2 fills 1.5
  // to 2.5. The component is returned, and tests reach the object through gameObject().
  template <class I>
  I& Thing(const std::string& name, Vec3 position) {
    GameObject& o = engine.CreateObject(name);
    o.transform().SetPosition(position);
    o.AddComponent<BoxCollider>().SetSize(Vec3(1));
    return o.AddComponent<I>();
  }
  // With frames of exactly one fixed step, elapsed time can be counted in frames: at 0.02 s each,
  // 140 frames are 2.8 s.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      engine.RunFrame(Time::kFixedDeltaTime);
  }
  // Press and release go into separate frames, so the key is seen held for one frame and is up
  // again on return. Tests that count time must add these two frames.
  void PressE() {
    input->Push(Key(InputEvent::Type::KeyDown, KeyCode::E));
    Step();
    input->Push(Key(InputEvent::Type::KeyUp, KeyCode::E));
    Step();
  }

  Engine engine;
  // The three pointers borrow from the engine, which owns the service and the objects. They are
  // set in the constructor body and must not be used after the engine is gone.
  DeviceInput* input = nullptr;
  GameObject* player = nullptr;
  GameObject* eyes = nullptr;
  std::vector<std::string> events;
};

// Turns references into plain pointers so that lists can be compared by identity. Order and
// duplicates are kept, which lets a test tell a thing found twice from a thing found once.
std::vector<AbilityInterface*> Targets(const std::vector<Ref<AbilityInterface>>& refs) {
  std::vector<AbilityInterface*> out;
  for (const auto& r : refs)
    out.push_back(r.get());
  return out;
}

// One ability is both listed by hand and present on the owner. Adding the owner's two abilities to
// that list without checking would give three entries instead of two.
TEST_F(AbilityTest, SearcherCollectsTheOwnersAbilitiesOnce) {
  auto& collect = AddAbility<AbilityCollect>();
  AddAbility<OpenDoorAbility>();
  auto& searcher = AddSearcher();
  searcher.abilities.emplace_back(&collect);  // listed in the scene as well
  Step();
  EXPECT_TRUE(Log::Get().Contains("Found 2 abilities"));
  EXPECT_EQ(searcher.abilities.size(), 2u);
}

// Follows one ability's focus through a whole cycle. Found is raised when the focus goes from
// nothing to something and lost when it returns to nothing; changes in between stay silent, so two
// things found together give a single found event.
TEST_F(AbilityTest, FoundAndLostFollowThingsMovingThroughTheSweep) {
  auto& collect = AddAbility<AbilityCollect>();
  auto& searcher = AddSearcher();
  auto& nearThing = Thing<InterfaceCollect>("Near", {0, 0, 2});
  auto& farThing = Thing<InterfaceCollect>("Far", {0, 0, 4});
  auto& outside = Thing<InterfaceCollect>("Outside", kOffTheSweep);
  Step();
  EXPECT_EQ(Targets(searcher.interfaces), (std::vector<AbilityInterface*>{&nearThing, &farThing}));
  EXPECT_EQ(Targets(collect.interfaces), (std::vector<AbilityInterface*>{&nearThing, &farThing}));
  EXPECT_EQ(collect.currInterface.get(), &nearThing);
  EXPECT_EQ(events, std::vector<std::string>{"found AbilityCollect"});

  // The focus leaves while another stays: the focus moves on without a found event.
  nearThing.transform().SetPosition(kOffTheSweep + Vec3(0, 3, 0));
  Step();
  EXPECT_EQ(Targets(searcher.interfaces), std::vector<AbilityInterface*>{&farThing});
  EXPECT_EQ(collect.currInterface.get(), &farThing);
  EXPECT_EQ(events.size(), 1u);

  // A thing entering does not take the focus; the last one leaving raises the loss.
  outside.transform().SetPosition({0, 0, 3});
  Step();
  // The newcomer at z = 3 is now closer than the focus at z = 4, yet the focus stays. Distance
  // alone does not move it.
  EXPECT_EQ(collect.currInterface.get(), &farThing);
  // Parked things are kept 3 units apart in y, at 0, 3 and 6, so their unit boxes do not overlap
  // while they are out of the way.
  farThing.transform().SetPosition(kOffTheSweep + Vec3(0, 6, 0));
  outside.transform().SetPosition(kOffTheSweep);
  Step();
  EXPECT_TRUE(searcher.interfaces.empty());
  EXPECT_EQ(collect.currInterface.get(), nullptr);
  EXPECT_EQ(events, (std::vector<std::string>{"found AbilityCollect", "lost AbilityCollect"}));

  // Beyond the sweep's length nothing is found.
  nearThing.transform().SetPosition({0, 0, searcher.length + 1});
  Step();
  // The near face of the unit box is at length + 0.5, half a unit past the end of the sweep.
  EXPECT_TRUE(searcher.interfaces.empty());
}

// The box at z = 2 stands in front of the door at z = 3 and both are still found, so the sweep
// does not stop at its first hit. Each find then goes only to the ability made for its class, and
// the plain base ability gets neither.
TEST_F(AbilityTest, AnAbilityTakesOnlyInterfacesOfExactlyItsClass) {
  auto& plain = AddAbility<Ability>();
  auto& collect = AddAbility<AbilityCollect>();
  auto& opener = AddAbility<OpenDoorAbility>();
  AddSearcher();
  auto& box = Thing<InterfaceCollect>("Box", {0, 0, 2});
  auto& door = Thing<Door>("Door", {0, 0, 3});
  Step();
  EXPECT_TRUE(plain.interfaces.empty());
  EXPECT_EQ(Targets(collect.interfaces), std::vector<AbilityInterface*>{&box});
  EXPECT_EQ(Targets(opener.interfaces), std::vector<AbilityInterface*>{&door});
}

TEST_F(AbilityTest, TwoCollidersOfOneInterfaceCountAsOneFind) {
  auto& collect = AddAbility<AbilityCollect>();
  auto& searcher = AddSearcher();
  auto& thing = Thing<InterfaceCollect>("Twice", {0, 0, 2});
  thing.gameObject().AddComponent<SphereCollider>().SetRadius(0.3f);
  Step();
  // The raw finds hold one entry per collider hit, here the box and the sphere of the same object.
  // Duplicates are dropped before the list reaches the abilities, so there is one entry and one
  // found event.
  EXPECT_EQ(Targets(searcher.foundInterfaces), (std::vector<AbilityInterface*>{&thing, &thing}));
  EXPECT_EQ(Targets(searcher.interfaces), std::vector<AbilityInterface*>{&thing});
  EXPECT_EQ(Targets(collect.interfaces), std::vector<AbilityInterface*>{&thing});
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(AbilityTest, EOpensTheDoorInFocusWhichPublishesAndClosesAfterThreeSeconds) {
  auto& opener = AddAbility<OpenDoorAbility>();
  AddSearcher();
  auto& door = Thing<Door>("Door", {0, 0, 2});
  // The door's parts are wired before the first frame, because the closed sprite is expected after
  // that frame. The textures carry a path and no loaded image, which is enough as only the path is
  // compared.
  door.col = door.GetComponent<BoxCollider>();
  door.sr = &door.gameObject().AddComponent<SpriteRenderer>();
  door.closed = AssetRef<Texture>{"closed.png", nullptr};
  door.opened = AssetRef<Texture>{"opened.png", nullptr};
  std::vector<EventList> published;
  // The subscription has to exist before E is pressed, since the door publishes while it opens.
  // The payload must hold exactly an EventList, otherwise any_cast throws.
  EventManager::Instance(engine).AddListener(
      EventHandler([&](const EventData& d) { published.push_back(std::any_cast<EventList>(d)); }),
      Door::kOpenedEvent);
  Step();
  EXPECT_EQ(door.sr->sprite.path, "closed.png");
  ASSERT_EQ(opener.currInterface.get(), &door);

  PressE();
  EXPECT_TRUE(door.isOpened);
  EXPECT_FALSE(door.col->enabled());
  EXPECT_EQ(door.sr->sprite.path, "opened.png");
  EXPECT_TRUE(Log::Get().Contains("[Door] open by " + opener.ToText()));
  ASSERT_EQ(published.size(), 1u);
  // The size is asserted before indexing, so a shorter payload ends the test here instead of
  // reading past the end. The first entry is the door's position; each entry must be stored in
  // exactly the type it is cast to, so a double would not pass as a float.
  ASSERT_EQ(published[0].size(), 2u);
  EXPECT_EQ(std::any_cast<Vec3>(published[0][0]), Vec3(0, 0, 2));
  EXPECT_EQ(std::any_cast<float>(published[0][1]), 1.0f);

  Step(140);  // 2.8 s of the three: still open
  EXPECT_TRUE(door.isOpened);
  // The 140 and 20 frames together are 3.2 s, past the three seconds even without the two frames
  // spent in PressE.
  Step(20);
  EXPECT_FALSE(door.isOpened);
  EXPECT_TRUE(door.col->enabled());
  EXPECT_EQ(door.sr->sprite.path, "closed.png");
}

// No searcher is added, so nothing ever gets into focus and the door is called directly. Its
// collider is wired so that an unwanted opening would show as a disabled collider.
TEST_F(AbilityTest, AbilitiesThatCannotOpenADoorOnlyLogTheAttempt) {
  auto& collect = AddAbility<AbilityCollect>();
  auto& door = Thing<Door>("Door", {0, 0, 2});
  door.col = door.GetComponent<BoxCollider>();
  Step();
  door.StartInteraction(&collect);
  // A null ability has to be survived and must leave the door closed.
  door.StartInteraction(nullptr);
  EXPECT_TRUE(Log::Get().Contains("[Door] open by " + collect.ToText()));
  EXPECT_TRUE(Log::Get().Contains("[Door] open by "));
  EXPECT_FALSE(door.isOpened);
  EXPECT_TRUE(door.col->enabled());

  // E with nothing in focus does nothing.
  PressE();
  EXPECT_FALSE(Log::Get().Contains("[AbilityCollect] StartInteraction with " + door.ToText()));
  EXPECT_FALSE(door.isOpened);
}

TEST_F(AbilityTest, ACollectedThingDisappearsAndEveryAbilityHearsItIsLost) {
  auto& collect = AddAbility<AbilityCollect>();
  auto& second = AddAbility<AbilityCollect>();
  auto& searcher = AddSearcher();
  auto& thing = Thing<InterfaceCollect>("Apple", {0, 0, 2});
  Step();
  ASSERT_EQ(collect.currInterface.get(), &thing);
  ASSERT_EQ(second.currInterface.get(), &thing);

  PressE();  // both abilities start an interaction: the first collects, the second finds it gone
  // Collecting deactivates the object and does not destroy it, so the reference to the thing stays
  // usable in the checks that follow.
  EXPECT_FALSE(thing.gameObject().activeSelf());
  EXPECT_TRUE(Log::Get().Contains("[AbilityCollect] StartInteraction with " + thing.ToText()));
  EXPECT_TRUE(Log::Get().Contains("[InterfaceCollect] StartInteraction with " + collect.ToText()));
  EXPECT_TRUE(searcher.interfaces.empty());
  EXPECT_EQ(collect.currInterface.get(), nullptr);
  EXPECT_EQ(second.currInterface.get(), nullptr);
  EXPECT_EQ(std::count(events.begin(), events.end(), "lost AbilityCollect"), 2);
}

// Unlike a thing that moves away, a destroyed one leaves references with nothing behind them. The
// next frame must still pass the focus on, and with nothing left it must raise the loss. The
// destroyed components are not touched again.
TEST_F(AbilityTest, ADestroyedFocusMovesTheFocusOn) {
  auto& collect = AddAbility<AbilityCollect>();
  auto& searcher = AddSearcher();
  auto& first = Thing<InterfaceCollect>("First", {0, 0, 2});
  auto& second = Thing<InterfaceCollect>("Second", {0, 0, 3});
  Step();
  engine.DestroyImmediate(first.gameObject());
  Step();
  EXPECT_EQ(Targets(searcher.interfaces), std::vector<AbilityInterface*>{&second});
  EXPECT_EQ(collect.currInterface.get(), &second);
  engine.DestroyImmediate(second.gameObject());
  Step();
  EXPECT_EQ(collect.currInterface.get(), nullptr);
  EXPECT_EQ(events.back(), "lost AbilityCollect");
}

TEST_F(AbilityTest, ScenesWireTheFoundAndLostMessages) {
  // Added directly and not through AddAbility, because this test checks the message route by way
  // of target objects and message names and not the code listeners. The lists are filled before
  // the first frame so the first find already sends its message.
  auto& opener = player->AddComponent<OpenDoorAbility>();
  opener.onInterfaceFoundTargets = {player};
  opener.onInterfaceFoundMessages = {"Found"};
  opener.onInterfaceLostTargets = {player};
  opener.onInterfaceLostMessages = {"Lost"};
  AddSearcher();
  auto& door = Thing<Door>("Door", {0, 0, 2});
  Step();
  EXPECT_TRUE(Log::Get().Contains("Found " + opener.ToText()));
  door.transform().SetPosition(kOffTheSweep);
  Step();
  EXPECT_TRUE(Log::Get().Contains("Lost " + opener.ToText()));
}

// The notebook carries only a collider, and the object that vanishes is the other one, which holds
// the ClickableTest. Three presses each change one condition: off the notebook, on it with the
// wrong button, on it with the right one.
TEST_F(AbilityTest, ClickingTheMathNotebookHidesTheClickableTestsObject) {
  GameObject& cameraObject = engine.CreateObject("Main Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.AddComponent<Camera>();
  GameObject& notebook = engine.CreateObject("MathNotebook");
  notebook.transform().SetPosition({0, 0, 5});
  notebook.AddComponent<BoxCollider>().SetSize(Vec3(1));
  GameObject& clickable = engine.CreateObject("Clickable");
  clickable.AddComponent<ClickableTest>();
  const Vec2 centre = input->screenSize() * 0.5f;

  input->Push(Mouse(InputEvent::Type::MouseDown, 0, {10, 10}));  // beside it
  // Released within the same frame, so button 0 is up again and the later press at the centre is a
  // new one.
  input->Push(Mouse(InputEvent::Type::MouseUp, 0, {10, 10}));
  Step();
  EXPECT_TRUE(clickable.activeSelf());
  input->Push(Mouse(InputEvent::Type::MouseDown, 1, centre));  // right button
  Step();
  EXPECT_TRUE(clickable.activeSelf());
  input->Push(Mouse(InputEvent::Type::MouseDown, 0, centre));
  Step();
  EXPECT_FALSE(clickable.activeSelf());
}

// The small ability scene as a scene file places it: the player's ability wired to log its
// finds, its searcher on a child, a door with its collider.
constexpr const char* kAbilityScene = R"({
  "objects": [
    {"name": "Player", "components": [
      {"type": "OpenDoorAbility", "onInterfaceFoundTargets": ["."],
       "onInterfaceFoundMessages": ["Found"]}
    ], "children": [
      {"name": "Eyes", "position": [0, 1, 0], "components": [
        {"type": "AbilityInterfaceSearcher", "abilitiesOwner": "../", "length": 4}
      ]}
    ]},
    {"name": "Gate", "position": [0, 1, 3], "components": [
      {"type": "BoxCollider", "size": [2, 2, 0.2]},
      {"type": "Door", "col": "."}
    ]}
  ]
})";

TEST_F(AbilityTest, AScenePlacesTheFrameworkAndEOpensItsDoor) {
  // The scene file names its components by type, so those types must be registered before it is
  // loaded.
  RegisterPhysicsTypes(engine.types());
  RegisterInteractionTypes(engine.types());
  // The process id in the name keeps test processes that run side by side from sharing a
  // directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("sn_ability_scene_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The stream is a temporary that closes at the end of this statement, so the text is on disk
  // before the scene is loaded.
  std::ofstream(dir / "abilities.json") << kAbilityScene;
  engine.assets().SetRoot(dir);
  const bool loaded = engine.LoadSceneFile("abilities.json", "Abilities");
  // Removed before the assertion, which would leave the test on failure and the directory behind.
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(loaded) << engine.lastLoadError();
  GameObject* gate = engine.Find("Gate");
  ASSERT_NE(gate, nullptr);
  Door* door = gate->GetComponent<Door>();
  Step();
  // The eyes are at height 1, level with the gate. The gate's collider is 0.2 deep around z = 3,
  // so its face at 2.9 lies within the searcher's length of 4.
  EXPECT_TRUE(Log::Get().Contains("Found 1 abilities"));
  EXPECT_TRUE(Log::Get().Contains("Found Player (OpenDoorAbility)"));

  PressE();
  EXPECT_TRUE(door->isOpened);
  EXPECT_FALSE(door->col->enabled());
  // Nobody subscribed in this test, so the manager's complaint is the evidence that the door
  // published its event.
  EXPECT_TRUE(
      Log::Get().Contains("Event Manager: Event \"DoorOpened\" triggered has no listeners!"));
}

}  // namespace
}  // namespace sn
