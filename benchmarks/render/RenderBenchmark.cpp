// Render benchmarks: the visibility test over 500 renderers, the static batch build and the
// frame gathering of a school-sized world (headless, pure CPU), and, with a display, the frame
// time of the game's School drawn in a 1280 x 720 window at two render scales.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "SchoolScene.h"
#include "SchoolWindow.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderService.h"
#include "platform/render/StaticBatch.h"
#include "platform/scene/Engine.h"

namespace sn {
namespace {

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

// The School in a 1280 x 720 window (software rendering under Xvfb), the 3D view drawn at
// range(0) percent of the screen's size. A fixed number of frames, timed by the wall clock:
// the work happens in the GL driver's threads, not on the main thread. Needs a display; writes
// the last frame to $SN_BENCH_SCREENSHOT when that is set.
void BM_SchoolWindowFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  SchoolWindow school(static_cast<float>(state.range(0)) / 100);
  RenderService& render = school.render();
  if (!render.hasWindow()) {
    state.SkipWithError("the window did not open");
    return;
  }
  for (auto _ : state)
    school.Frame();
  state.counters["drawCalls"] = render.lastStats().drawCalls;
  state.counters["width"] = render.screenSize().x;
  const char* threads = std::getenv("LP_NUM_THREADS");
  state.counters["lpThreads"] = threads ? std::atof(threads) : 0;
  if (const char* shot = std::getenv("SN_BENCH_SCREENSHOT")) {
    render.RequestScreenshot(shot);
    school.Frame();
  }
}
BENCHMARK(BM_SchoolWindowFrame)
    ->ArgName("scale")
    ->Arg(100)
    ->Arg(75)
    ->Iterations(120)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sn

BENCHMARK_MAIN();
