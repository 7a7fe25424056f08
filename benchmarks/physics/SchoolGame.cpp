/*
 * Starts the headless app on an engine of its own, with a temporary data folder, loads the School
 * and then advances it one fixed-length frame at a time. The constructor runs ten frames before it
 * looks up the game controller, and throws if the scene, the physics world or the controller is
 * missing, so StartChase can use the controller unchecked.
 */
#include "SchoolGame.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "app/AppServices.h"
#include "app/CommandLine.h"
#include "game/control/DataBase.h"
#include "game/control/GameControllerScript.h"
#include "input/InputManager.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"

namespace sn {

SchoolGame::SchoolGame()
    : dataFolder_(std::filesystem::temp_directory_path() / "sn_school_benchmark") {
  Log::Get().SetStderrEnabled(false);
  std::filesystem::remove_all(dataFolder_);
  std::filesystem::create_directories(dataFolder_);
  engine_ = std::make_unique<Engine>();
  const char* assets = std::getenv("SN_ASSETS");
  engine_->assets().SetRoot(assets ? assets : SN_SOURCE_DIR "/assets");
  // A fixed seed makes the engine's random choices repeat from run to run.
  engine_->random().Seed(1);
  AppOptions options;
  options.headless = true;
  AddAppServices(*engine_, options, dataFolder_);
  RegisterAppTypes(*engine_);
  if (!engine_->LoadSceneList("scenes/scenes.json") || !engine_->LoadSceneNow("School")) {
    throw std::runtime_error("the School did not load: " + engine_->lastLoadError());
  }
  physics_ = engine_->GetService<PhysicsWorld>();
  for (int i = 0; i < 10; ++i)
    Frame();
  DataBase* db = DataBase::instance.get();
  controller_ = db ? db->gameController.get() : nullptr;
  if (!physics_ || !controller_) throw std::runtime_error("the School has no game controller");
}

SchoolGame::~SchoolGame() {
  // The engine goes first, while its data folder still exists. The removal then reports through an
  // error code, since a destructor must not throw.
  engine_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dataFolder_, ec);
}

void SchoolGame::StartChase() {
  controller_->debugMode = true;
  controller_->ActivateSpoopMode();
  InputManager& input = InputManager::Instance(*engine_);
  input.SetAxis("Vertical", 1);
  input.SetAxis("Mouse X", 0.3f);
  // 120 frames of 1/60 second let two seconds of the chase pass before the caller measures
  // anything.
  for (int i = 0; i < 120; ++i)
    Frame();
}

void SchoolGame::Frame() {
  engine_->RunFrame(kFrame);
}

}  // namespace sn
