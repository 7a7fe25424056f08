// The frame loop's own cost: one frame over many idle components (every hook is the empty base
// one), plus the virtual input registry, at 60 frames per second of scaled time.

#include <benchmark/benchmark.h>

#include "input/InputManager.h"
#include "platform/scene/Engine.h"

namespace {

class Idle : public sn::Component {
  SN_COMPONENT(Idle, sn::Component)
};

void BM_FrameWithIdleComponents(benchmark::State& state) {
  sn::Engine engine;
  engine.CreateEmptyScene("Bench");
  sn::InputManager::Instance(engine).AddButton("Action");
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    engine.CreateObject("Idle " + std::to_string(i)).AddComponent<Idle>();
  }
  engine.RunFrame(1.0f / 60);  // everything has started
  for (auto _ : state)
    engine.RunFrame(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
