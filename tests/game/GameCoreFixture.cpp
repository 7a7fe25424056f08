/*
 * Runs a whole engine inside a test, with real services but a null audio backend and a temporary
 * data folder. The constructor adds the services and registers the types, after which a test makes
 * an empty scene or loads one, writes input and steps frames by hand. Results can be read from the
 * captured log, which is shared by the process and therefore cleared for each fixture.
 */
#include "GameCoreFixture.h"

#include "app/GameTypes.h"
#include "app/demo/DemoProbe.h"
#include "input/InputTypes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Log.h"
#include "platform/input/DeviceInput.h"
#include "platform/nav/NavTypes.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/RenderService.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"

namespace sn {

namespace {
// NewScene registers these names; LoadScene adds none itself.
const char* const kButtons[] = {"Run", "Jump", "Look Behind", "Action", "Use", "Pause", "Quit"};
const char* const kAxes[] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y"};
}  // namespace

GameCoreFixture::GameCoreFixture() {
  Log::Get().SetStderrEnabled(false);
  Log::Get().ClearCapture();
  // The test name is available because the fixture is constructed while its test is running.
  // Removing the folder first drops preferences left by a run that ended early.
  dataDir = std::filesystem::temp_directory_path() /
            ("sn_game_core_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(dataDir);
  std::filesystem::create_directories(dataDir);

  engine = std::make_unique<Engine>();
  // SN_ASSETS, when set, replaces the asset folder of the source tree.
  const char* assets = std::getenv("SN_ASSETS");
  engine->assets().SetRoot(assets ? assets : SN_SOURCE_DIR "/assets");
  engine->AddService(std::make_unique<DeviceInput>());
  engine->AddService(std::make_unique<Preferences>(dataDir));
  engine->AddService(std::make_unique<PhysicsWorld>());
  engine->AddService(std::make_unique<NavigationWorld>());
  engine->AddService(std::make_unique<AudioSystem>(*engine, AudioSystem::Backend::Null));
  engine->AddService(std::make_unique<UiSystem>(*engine));
  engine->AddService(std::make_unique<RenderService>(*engine));
  // Types and asset loaders must be in place before a scene is loaded, since scene files name
  // them.
  TypeRegistry& types = engine->types();
  RegisterInputTypes(types);
  RegisterPhysicsTypes(types);
  RegisterNavTypes(types);
  RegisterAudioTypes(types);
  RegisterAudioAssets(engine->assets());
  RegisterRenderTypes(types);
  RegisterRenderAssets(engine->assets());
  RegisterUiTypes(types);
  RegisterGameTypes(types);     // every game folder in the build (the School scene names them)
  types.Register<DemoProbe>();  // the small scene the tests load in place of the menus
}

GameCoreFixture::~GameCoreFixture() {
  // The engine goes first, so that no service still uses the data folder when it is deleted. The
  // error code keeps a failed removal from throwing out of the destructor.
  engine.reset();
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
}

void GameCoreFixture::NewScene() {
  engine->CreateEmptyScene("Test");
  InputManager& registry = InputManager::Instance(*engine);
  for (const char* b : kButtons)
    registry.AddButton(b);
  for (const char* a : kAxes)
    registry.AddAxis(a);
}

bool GameCoreFixture::LoadScene(const std::string& file, const std::string& name) {
  return engine->LoadSceneFile(file, name, 0);
}

void GameCoreFixture::Frames(int n, float dt) {
  for (int i = 0; i < n; ++i)
    engine->RunFrame(dt);
}

void GameCoreFixture::SetButton(const std::string& name, bool held) {
  input().SetButton(name, held);
}

void GameCoreFixture::SetAxis(const std::string& name, float value) {
  input().SetAxis(name, value);
}

void GameCoreFixture::Tap(const std::string& name) {
  // Returns with the button down and its release already written, so the caller's next frame sees
  // the press and the one after sees it up. Without the frame between, both writes would land
  // together.
  SetButton(name, true);
  Frames(1);  // applied at the end of this frame: down during the next
  SetButton(name, false);
}

DeviceInput& GameCoreFixture::device() {
  return *engine->GetService<DeviceInput>();
}

bool GameCoreFixture::Logged(const std::string& text) const {
  return Log::Get().Contains(text);
}

// Finds the first line equal to the whole text, so two indices can be compared for order. A
// missing line gives -1, which sorts before every real index, so check for it separately.
int GameCoreFixture::LogIndex(const std::string& text) const {
  const auto& lines = Log::Get().Captured();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].text == text) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace sn
