/*
 * Takes one run of the program from its parsed options to an exit status. Run calls the steps in a
 * fixed order: set-up, first scene, frame loop, screenshot, dump. Set-up creates the engine that
 * the later steps all use, so none of them may run before it. The loop ends on a quit request or a
 * frame or time limit, and the screenshot and dump then show the state the last frame left.
 */
#include "app/GameApp.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <optional>

#include "app/AppServices.h"
#include "app/InputScript.h"
#include "platform/core/HeapRelease.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/ReadFile.h"
#include "platform/input/DeviceInput.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneDump.h"

#if SN_HAS_RENDER
#include "platform/render/RenderService.h"
#endif

namespace sn {

namespace {
constexpr int kExitBadArguments = 2;
constexpr int kExitSceneLoad = 3;
constexpr int kExitScreenshot = 4;
constexpr int kExitDump = 5;
constexpr uint64_t kLargestInputScript = 16u << 20;
constexpr float kLongestFrame = 0.1f;
constexpr int kMallocArenas = 2;
}  // namespace

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() {
  // The engine goes first, while the log file is still open, so that what components log as they
  // are destroyed still reaches it.
  engine_.reset();
  Log::Get().CloseFile();
}

int GameApp::Run() {
  // An unreadable input script or a scene list that does not load gives the same status 2 as a bad
  // argument in main.
  if (!Setup()) return kExitBadArguments;
  startUp_.setUp = Clock::now();
  if (!LoadFirstScene()) return kExitSceneLoad;
  startUp_.loaded = Clock::now();
  Loop();
  // The result is kept rather than returned at once, so a failed screenshot does not stop the
  // dump. When both fail, the dump's status 5 is returned, not 4.
  const bool shot = TakeScreenshot();
  if (!WriteDump()) return kExitDump;
  if (!shot) return kExitScreenshot;
  return engine_->exitCode();
}

bool GameApp::Setup() {
  // Before any thread starts: the renderer's, the navigation's and the sound device's threads
  // would each get an arena that keeps what is freed into it.
  HeapRelease::LimitArenas(kMallocArenas);
  dataFolder_ = Paths::ResolveDataFolder(options_.dataDir);
  std::error_code ec;
  std::filesystem::create_directories(dataFolder_, ec);
  const std::string logFile =
      options_.logFile.empty() ? (dataFolder_ / "sevennotebooks.log").string() : options_.logFile;
  std::filesystem::remove(logFile, ec);  // one run per log file
  Log::Get().OpenFile(logFile);

  engine_ = std::make_unique<Engine>();
  const std::filesystem::path assets = Paths::ResolveAssetsFolder();
  Log::Info("Assets: " + assets.string());
  engine_->assets().SetRoot(assets);
  // A given seed wins. Otherwise a headless run starts from 1, the same each time, and a windowed
  // run from the clock's tick count.
  const unsigned seed = options_.seed.value_or(
      options_.headless
          ? 1u
          : static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
  engine_->random().Seed(seed);

  if (!options_.inputScript.empty() && !AddInputScript()) return false;
  AddAppServices(*engine_, options_, dataFolder_);
  RegisterAppTypes(*engine_);
  return engine_->LoadSceneList("scenes/scenes.json");
}

bool GameApp::AddInputScript() {
  std::string error;
  const std::optional<std::string> text =
      ReadFileText(options_.inputScript, kLargestInputScript, error);
  if (!text) {
    Log::Error("Cannot read the input script: " + error);
    return false;
  }
  std::vector<ScriptEvent> events;
  if (!InputScript::Parse(*text, events, error)) {
    Log::Error(options_.inputScript + ": " + error);
    return false;
  }
  // First in the frame, so its device events are applied in the same frame.
  engine_->AddService(std::make_unique<InputScript>(*engine_, std::move(events)));
  return true;
}

bool GameApp::LoadFirstScene() {
  const bool loaded =
      options_.scene.empty() ? engine_->LoadSceneNow(0) : engine_->LoadSceneNow(options_.scene);
  if (!loaded) Log::Error("The scene did not load: " + engine_->lastLoadError());
  return loaded;
}

bool GameApp::LimitReached() const {
  const Time& t = engine_->time();
  // 0 is a real limit: with frames = 0 the loop ends before its first frame.
  if (options_.frames >= 0 && t.frameCount() >= options_.frames) return true;
  // The time is a sum of frame times and can fall a hair short. The slack lets 0.9999999995 count
  // as 1 second, so rounding does not cost an extra frame.
  if (options_.seconds >= 0 && t.unscaledTime() >= options_.seconds - 1e-9) return true;
  return false;
}

void GameApp::Loop() {
  auto last = Clock::now();
  const DeviceInput* input = engine_->GetService<DeviceInput>();
  while (!engine_->quitRequested() && !LimitReached()) {
    // Headless frames advance by a fixed step, so game time follows the frame count and not the
    // machine's speed.
    float dt = options_.frameDt;
    if (!options_.headless) {
      const auto now = Clock::now();
      // A stall (a scene load, a dragged window) counts as one ordinary frame at most, so that
      // sounds and timers started during it do not skip ahead.
      dt = std::min(std::chrono::duration<float>(now - last).count(), kLongestFrame);
      // Set to the real time, so what the cap cut off is dropped and not caught up later: after a
      // 2 s stall the game advances 0.1 s.
      last = now;
    }
    engine_->RunFrame(dt);
    if (engine_->time().frameCount() == 1) {
      startUp_.firstFrame = Clock::now();
      LogStartUp();
    }
    if (input && input->quitRequested()) engine_->Quit(0);
  }
}

// The three parts share their boundary times, so they add up to the total, apart from each being
// cut to whole milliseconds. The launch time is taken when GameApp is constructed, so parsing the
// arguments is not counted.
void GameApp::LogStartUp() const {
  const auto ms = [](Clock::time_point from, Clock::time_point to) {
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count());
  };
  const StartUpTimes& t = startUp_;
  Log::Info("start-up: first frame shown " + ms(t.launch, t.firstFrame) +
            " ms after launch (set-up " + ms(t.launch, t.setUp) + " ms, first scene " +
            ms(t.setUp, t.loaded) + " ms, first frame " + ms(t.loaded, t.firstFrame) + " ms)");
}

bool GameApp::TakeScreenshot() {
  if (options_.screenshot.empty()) return true;
#if SN_HAS_RENDER
  // Nothing changed since the last frame was drawn, so drawing again gives its picture.
  if (RenderService* render = engine_->GetService<RenderService>()) {
    return render->TakeScreenshot(options_.screenshot);
  }
#endif
  Log::Error("No renderer: cannot take the screenshot " + options_.screenshot);
  return false;
}

bool GameApp::WriteDump() const {
  if (options_.dumpFile.empty()) return true;
  std::ofstream out(options_.dumpFile);
  if (out) {
    out << SceneDump::Dump(*engine_).dump(2) << "\n";
    // Closing flushes the buffered text, so the test below catches a failed write, such as on a
    // full disk, as well as a failed open.
    out.close();
  }
  if (!out) {
    Log::Error("Cannot write the dump " + options_.dumpFile);
    return false;
  }
  return true;
}

}  // namespace sn
