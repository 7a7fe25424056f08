/*
 * Runs the game's School in a window for timing: the constructor sets up services, types and scene
 * in that order, and each later call advances one fixed step.
 */
#include "SchoolWindow.h"

#include <cstdlib>
#include <stdexcept>

#include "app/AppServices.h"
#include "app/CommandLine.h"
#include "platform/core/Log.h"
#include "platform/render/RenderService.h"
#include "platform/scene/Engine.h"

namespace sn {

SchoolWindow::SchoolWindow(float renderScale)
    : dataFolder_(std::filesystem::temp_directory_path() / "sn_school_window_benchmark") {
  Log::Get().SetStderrEnabled(false);
  // Emptied first, so nothing saved by an earlier run affects this one.
  std::filesystem::remove_all(dataFolder_);
  std::filesystem::create_directories(dataFolder_);
  engine_ = std::make_unique<Engine>();
  const char* assets = std::getenv("SN_ASSETS");
  engine_->assets().SetRoot(assets ? assets : SN_SOURCE_DIR "/assets");
  engine_->random().Seed(1);
  AppOptions options;
  options.renderScale = renderScale;
  options.vsync = false;
  AddAppServices(*engine_, options, dataFolder_);
  RegisterAppTypes(*engine_);
  render_ = engine_->GetService<RenderService>();
  if (!engine_->LoadSceneList("scenes/scenes.json") || !engine_->LoadSceneNow("School")) {
    throw std::runtime_error("the School did not load: " + engine_->lastLoadError());
  }
  // Ten frames run here, so first-frame work stays out of the timings.
  for (int i = 0; i < 10; ++i)
    Frame();
}

SchoolWindow::~SchoolWindow() {
  // The engine goes before the folder its services were given; the error code keeps the removal
  // from throwing.
  engine_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dataFolder_, ec);
}

void SchoolWindow::Frame() {
  engine_->RunFrame(kFrame);
}

}  // namespace sn
