// Render benchmarks: the visibility test over 500 renderers, the static batch build and the
// frame gathering of a school-sized world (headless, pure CPU), and, with a display, the frame
// time of that world drawn at 1280 x 720 (software rendering under Xvfb).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "SchoolScene.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderService.h"
#include "platform/render/StaticBatch.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneSettings.h"

namespace sn {
namespace {

std::filesystem::path AssetsRoot() {
  return std::filesystem::path(SN_SOURCE_DIR) / "assets";
}

void BM_Visibility500(benchmark::State& state) {
  Engine engine;
  engine.CreateEmptyScene("Bench");
  GameObject& cam = engine.CreateObject("Main Camera");
  Camera& camera = cam.AddComponent<Camera>();
  std::vector<MeshRenderer*> renderers;
  for (int i = 0; i < 500; ++i) {
    GameObject& o = engine.CreateObject("Box");
    o.transform().SetPosition({(i % 25) * 8.0f - 100, 0, (i / 25) * 8.0f - 80});
    renderers.push_back(&o.AddComponent<MeshRenderer>());
  }
  int visible = 0;
  for (auto _ : state) {
    visible = 0;
    for (MeshRenderer* r : renderers)
      visible += r->IsVisibleFrom(camera);
    benchmark::DoNotOptimize(visible);
  }
  state.counters["visible"] = visible;
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_Visibility500)->Unit(benchmark::kMicrosecond);

void BM_StaticBatchBuild(benchmark::State& state) {
  Engine engine;
  engine.CreateEmptyScene("Bench");
  const SchoolScene school = BuildSchoolScene(engine, false);
  StaticBatch batch;
  for (auto _ : state) {
    batch.Build(school.staticRenderers);
    benchmark::DoNotOptimize(batch.groups().data());
  }
  state.counters["renderers"] = static_cast<double>(school.staticRenderers.size());
  state.counters["groups"] = static_cast<double>(batch.groups().size());
}
BENCHMARK(BM_StaticBatchBuild)->Unit(benchmark::kMillisecond);

void BM_FrameGather(benchmark::State& state) {
  Engine engine;
  engine.CreateEmptyScene("Bench");
  const SchoolScene school = BuildSchoolScene(engine, false);
  StaticBatch batch;
  batch.Build(school.staticRenderers);
  size_t groups = 0;
  for (auto _ : state) {
    const RenderFrame frame = FrameBuilder::Build(engine, batch);
    groups = frame.views.empty() ? 0 : frame.views[0].batches.size();
    benchmark::DoNotOptimize(frame.views.data());
  }
  state.counters["groupsInView"] = static_cast<double>(groups);
}
BENCHMARK(BM_FrameGather)->Unit(benchmark::kMicrosecond);

// Needs a display; writes the last frame to $SN_BENCH_SCREENSHOT when that is set.
void BM_WindowFrame1280x720(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  Log::Get().SetStderrEnabled(false);
  Engine engine;
  engine.assets().SetRoot(AssetsRoot());
  RegisterRenderAssets(engine.assets());
  engine.CreateEmptyScene("Bench");
  engine.activeScene()->SetSettings(std::make_unique<SceneSettings>(nlohmann::json::parse(
      R"({"render": {"ambientColor": [1, 1, 0.95], "fog": true, "fogColor": [0.35, 0.35, 0.38],
                     "fogStart": 30, "fogEnd": 160}})")));
  RenderSettings settings;
  settings.window = true;
  settings.vsync = false;
  auto& render = engine.AddService(std::make_unique<RenderService>(engine, settings));
  if (!render.hasWindow()) {
    state.SkipWithError("the window did not open");
    return;
  }
  BuildSchoolScene(engine, true);
  render.RebuildStaticBatch();
  for (int i = 0; i < 3; ++i)
    engine.RunFrame(1.0f / 60);
  for (auto _ : state)
    engine.RunFrame(1.0f / 60);
  state.counters["drawCalls"] = render.lastStats().drawCalls;
  state.counters["staticGroups"] = static_cast<double>(render.lastStats().staticGroups);
  if (const char* shot = std::getenv("SN_BENCH_SCREENSHOT")) {
    render.RequestScreenshot(shot);
    engine.RunFrame(1.0f / 60);
  }
}
BENCHMARK(BM_WindowFrame1280x720)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace sn

BENCHMARK_MAIN();
