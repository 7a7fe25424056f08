// Start-up as the executable does it, in one process: the app's services (a window and the
// sound device, or their headless stand-ins), every component class, the scene list, the School
// loaded from the assets folder, and its first frame drawn. Each iteration starts from nothing
// and tears everything down again; the navigation mesh comes from its cache, as on every launch
// after the first. Loading the executable itself is not in it: time the whole process for that.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/AppServices.h"
#include "app/CommandLine.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

#if SN_HAS_RENDER
#include "platform/render/RenderService.h"
#endif

namespace {

namespace fs = std::filesystem;

// Runs one start-up; false when the window was asked for and none opened.
bool StartUp(bool window, const fs::path& data) {
  sn::Engine engine;
  const char* assets = std::getenv("SN_ASSETS");
  engine.assets().SetRoot(assets ? assets : SN_SOURCE_DIR "/assets");
  engine.random().Seed(1);
  sn::AppOptions options;
  options.headless = !window;
  sn::AddAppServices(engine, options, data);
  sn::RegisterAppTypes(engine);
  if (!engine.LoadSceneList("scenes/scenes.json") || !engine.LoadSceneNow("School")) return false;
  engine.RunFrame(1.0f / 60);
#if SN_HAS_RENDER
  if (window) {
    const sn::RenderService* render = engine.GetService<sn::RenderService>();
    return render && render->hasWindow();
  }
#endif
  return true;
}

void BM_StartUpToFirstFrame(benchmark::State& state) {
  const bool window = state.range(0) != 0;
  sn::Log::Get().SetStderrEnabled(false);
  const fs::path data = fs::temp_directory_path() / "sn_startup_benchmark";
  fs::remove_all(data);
  if (!StartUp(window, data)) {  // also fills the navigation cache
    state.SkipWithError("no window opens here (run under a display)");
    return;
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(StartUp(window, data));
  std::error_code ec;
  fs::remove_all(data, ec);
}
BENCHMARK(BM_StartUpToFirstFrame)
    ->ArgName("window")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
