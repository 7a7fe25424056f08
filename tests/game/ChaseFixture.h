#pragma once
// A small chase world built in code: an engine with physics, navigation and silent audio, an
// empty scene with a walkable floor, and helpers that make the teacher, the player's trigger,
// walls and wander locations, and run frames.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsTypes.h"
#include "game/characters/AILocationSelectorScript.h"
#include "game/characters/CharacterTypes.h"
#include "game/characters/VarnoScript.h"
#include "game/control/GameControlTypes.h"
#include "game/control/GameControllerScript.h"
#include "game/control/NotebookScript.h"
#include "game/doors/DoorTypes.h"
#include "game/mathgame/MathGameTypes.h"
#include "game/player/PlayerScript.h"
#include "game/player/PlayerTypes.h"
#include "input/InputManager.h"
#include "input/InputTypes.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Log.h"
#include "platform/input/DeviceInput.h"
#include "platform/nav/NavBox.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavTypes.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/RenderTypes.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiTypes.h"
#include "screens/ScreenTypes.h"
#include "util/UtilTypes.h"

namespace sn::testing {

class ChaseFixture : public ::testing::Test {
 protected:
  ChaseFixture() {
    Log::Get().SetStderrEnabled(false);
    Log::Get().ClearCapture();
    engine.random().Seed(7);
    physics = &engine.AddService(std::make_unique<PhysicsWorld>());
    nav = &engine.AddService(std::make_unique<NavigationWorld>());
    engine.AddService(std::make_unique<AudioSystem>(engine, AudioSystem::Backend::Null));
    scene = &engine.CreateEmptyScene("ChaseTest");
    InputManager& registry = InputManager::Instance(engine);
    for (const char* b : {"Action", "Use", "Pause", "Quit", "Run"})
      registry.AddButton(b);
    for (const char* a : {"Horizontal", "Vertical", "Mouse X"})
      registry.AddAxis(a);
  }
  ~ChaseFixture() override { Log::Get().SetStderrEnabled(true); }

  GameObject& Object(const std::string& name, Vec3 position) {
    GameObject& o = engine.CreateObject(name);
    o.transform().SetPosition(position);
    return o;
  }
  /// A static floor whose top lies at y = 0, centred on `center`.
  GameObject& Floor(Vec3 center, Vec3 size) {
    GameObject& o = Object("Floor", {center.x, -0.5f, center.z});
    o.SetStatic(true);
    o.AddComponent<NavBox>().size = {size.x, 1, size.z};
    o.AddComponent<BoxCollider>().SetSize({size.x, 1, size.z});
    return o;
  }
  /// A solid wall (physics only, so paths still cross it) standing on y = 0, 4 units tall.
  GameObject& Wall(Vec3 center, Vec3 size) {
    GameObject& o = Object("Wall", {center.x, 2, center.z});
    o.AddComponent<BoxCollider>().SetSize({size.x, 4, size.z});
    return o;
  }
  /// The player: a kinematic body with a trigger capsule tagged "Player", standing on y = 0.
  GameObject& Player(Vec3 position) {
    GameObject& o = Object("Player", position);
    o.SetTag("Player");
    auto& body = o.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    auto& capsule = o.AddComponent<CapsuleCollider>();
    capsule.SetHeight(3);
    capsule.SetCenter({0, 1.5f, 0});
    capsule.SetTrigger(true);
    return o;
  }
  /// A wander selector with one location per point.
  AILocationSelectorScript& Selector(const std::vector<Vec3>& points) {
    GameObject& marker = Object("AILocationSelector", {0, 0, 0});
    auto& selector = marker.AddComponent<AILocationSelectorScript>();
    selector.newLocation.clear();
    for (size_t i = 0; i < points.size(); ++i) {
      GameObject& spot = Object("Location " + std::to_string(i), points[i]);
      selector.newLocation.emplace_back(&spot.transform());
    }
    return selector;
  }
  /// The teacher, named "Varno", with its agent and audio source.
  VarnoScript& Teacher(Vec3 position, Transform* player, AILocationSelectorScript* selector) {
    GameObject& o = Object("Varno", position);
    o.AddComponent<AudioSource>();
    auto& agent = o.AddComponent<NavMeshAgent>();
    agent.acceleration = 1000;
    auto& varno = o.AddComponent<VarnoScript>();
    varno.baseTime = 3;
    varno.speed = 10;
    varno.angerRate = 0.25f;
    varno.player = player;
    varno.wanderer = selector;
    if (selector) varno.wanderTarget = &selector->transform();
    return varno;
  }
  /// The game controller with its own audio source and nothing else linked.
  GameControllerScript& Controller() {
    GameObject& o = Object("GameController", {0, 0, 0});
    o.AddComponent<AudioSource>();
    return o.AddComponent<GameControllerScript>();
  }
  /// The main camera at `position`, looking along `forward`.
  Camera& MainCamera(Vec3 position, Vec3 forward) {
    GameObject& o = Object("Main Camera", position);
    o.SetTag("MainCamera");
    o.transform().SetRotation(math::LookRotation(forward));
    return o.AddComponent<Camera>();
  }
  /// Presses a virtual button: it is down during the next frame, then released.
  void Tap(const std::string& button) {
    InputManager::Instance(engine).SetButton(button, true);
    Frames(1);
    InputManager::Instance(engine).SetButton(button, false);
    Frames(1);
  }
  /// Names every class and asset loader a scene file of the game may use (for loading scenes
  /// and templates), with the assets folder as the root.
  void RegisterAllTypes() {
    const char* assets = std::getenv("SN_ASSETS");
    engine.assets().SetRoot(assets ? assets : SN_SOURCE_DIR "/assets");
    RegisterInputTypes(engine.types());
    RegisterAudioTypes(engine.types());
    RegisterAudioAssets(engine.assets());
    RegisterRenderTypes(engine.types());
    RegisterRenderAssets(engine.assets());
    RegisterUiTypes(engine.types());
    RegisterScreenTypes(engine.types());
    RegisterPhysicsTypes(engine.types());
    RegisterNavTypes(engine.types());
    RegisterUtilTypes(engine.types());
    RegisterGameControlTypes(engine.types());
    RegisterPlayerTypes(engine.types());
    RegisterCharacterTypes(engine.types());
    RegisterMathGameTypes(engine.types());
    RegisterDoorTypes(engine.types());
    RegisterAdsTypes(engine.types());
  }
  /// The shipped School scene, with every game type and the device input (call from SetUp).
  void LoadSchool() {
    RegisterAllTypes();
    engine.AddService(std::make_unique<DeviceInput>());
    ASSERT_TRUE(engine.LoadSceneFile("scenes/School.json", "School", 0)) << engine.lastLoadError();
  }
  /// The School's southernmost notebook, with `player` three units south of it and facing it
  /// across its classroom floor; null when the scene has no notebook.
  NotebookScript* FaceTheSouthernmostNotebook(PlayerScript& player) {
    NotebookScript* notebook = nullptr;
    for (NotebookScript* n : engine.FindObjectsOfType<NotebookScript>()) {
      if (!notebook || n->transform().position().z < notebook->transform().position().z) {
        notebook = n;
      }
    }
    if (!notebook) return nullptr;
    const Vec3 at = notebook->transform().position();
    player.transform().SetPosition({at.x, 0, at.z - 3});
    player.playerRotation = math::LookRotation({0, 0, 1});
    return notebook;
  }
  /// Distance on the floor plane, height left out.
  static float FlatDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }
  bool Bake() { return nav->Bake(*scene); }
  void Frames(int count, float dt = Time::kFixedDeltaTime) {
    for (int i = 0; i < count; ++i)
      engine.RunFrame(dt);
  }
  static bool LogHas(const std::string& part) {
    for (const LogLine& line : Log::Get().Captured()) {
      if (line.text.find(part) != std::string::npos) return true;
    }
    return false;
  }

  Engine engine;
  PhysicsWorld* physics = nullptr;
  NavigationWorld* nav = nullptr;
  Scene* scene = nullptr;
};

}  // namespace sn::testing
