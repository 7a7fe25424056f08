// The UI toolkit's per-frame costs on a heads-up-display-sized screen: 300 UI elements (a
// 20 x 15 grid of buttons with images and labels inside four nested panels):
//   BM_HitTest          one hit test of a point, including the layout pass it needs
//   BM_EventFrame       the event system's BeginFrame with two fingers dragging
//   BM_DrawListFill     one frame's draw list: every image and text of the canvas

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/Paths.h"
#include "platform/input/DeviceInput.h"
#include "platform/render/RenderAssets.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"

namespace {

// The screen the benchmarks share, built anew by each benchmark function before its timed loop
// starts. The engine owns both services; `input` and `ui` only point at them, so they must not
// outlive it.
struct Hud {
  sn::Engine engine;
  sn::DeviceInput* input = nullptr;
  sn::UiSystem* ui = nullptr;
  int elements = 0;

  sn::GameObject& Add(const std::string& name, sn::GameObject& parent, sn::Vec2 anchorMin,
                      sn::Vec2 anchorMax, sn::Vec2 position, sn::Vec2 size) {
    sn::GameObject& o = engine.CreateObject(name);
    o.transform().SetParent(&parent.transform(), false);
    auto& r = o.AddComponent<sn::UiRect>();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.anchoredPosition = position;
    r.sizeDelta = size;
    // Counts panels, buttons and labels alike, which is what the grid's limit of 300 is checked
    // against; the canvas root is not made here and is not counted.
    ++elements;
    return o;
  }

  Hud() {
    engine.assets().SetRoot(sn::Paths::ResolveAssetsFolder());
    sn::RegisterRenderAssets(engine.assets());
    input = &engine.AddService(std::make_unique<sn::DeviceInput>());
    ui = &engine.AddService(std::make_unique<sn::UiSystem>(engine));
    input->SetScreenSize({1280, 720});
    engine.CreateEmptyScene("Bench");
    sn::GameObject& root = engine.CreateObject("Canvas");
    auto& canvas = root.AddComponent<sn::Canvas>();
    canvas.scaleMode = sn::Canvas::ScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = {800, 600};
    sn::GameObject* parent = &root;
    for (int depth = 0; depth < 4; ++depth) {  // nested panels, each inset by 10 units
      // Each panel becomes the parent of the next, so the insets add up: the fourth lies 40 units
      // inside the canvas on every side.
      parent = &Add("Panel", *parent, {0, 0}, {1, 1}, {0, 0}, {-20, -20});
      parent->AddComponent<sn::UiImage>().color = {0, 0, 0, 0.1f};
    }
    // The limit ends the grid before its 15 rows are full. Four panels and eleven rows of 25
    // elements (20 buttons, 5 labels) make 279; the twelfth row stops after 17 buttons and 4
    // labels, at exactly 300.
    for (int y = 0; y < 15 && elements < 300; ++y) {
      for (int x = 0; x < 20 && elements < 300; ++x) {
        sn::GameObject& b =
            Add("Button", *parent, {0, 0}, {0, 0}, {20 + x * 36.0f, 20 + y * 36.0f}, {32, 32});
        b.AddComponent<sn::UiImage>();
        b.AddComponent<sn::UiButton>();
        if ((x + y) % 4 == 0) {  // a label on every fourth button
          sn::GameObject& label = Add("Label", b, {0, 0}, {1, 1}, {0, 0}, {0, 0});
          auto& text = label.AddComponent<sn::UiText>();
          text.text = "7";
          // Keeps the label out of hit tests, so a point on it finds the button beneath.
          text.raycastTarget = false;
        }
      }
    }
    // One untimed frame lets the new components start before anything is measured.
    engine.RunFrame(1.0f / 60);
  }
};

void BM_HitTest(benchmark::State& state) {
  Hud hud;
  float x = 0;
  for (auto _ : state) {
    // Sweeps across the screen at half height in steps of 7, so the tests meet buttons and gaps
    // alike. After 1274 comes 1281, then 0 again.
    x = x > 1280 ? 0 : x + 7;
    benchmark::DoNotOptimize(hud.ui->Raycast({x, 360}));
  }
  state.counters["elements"] = hud.elements;
}
BENCHMARK(BM_HitTest);

void BM_EventFrame(benchmark::State& state) {
  Hud hud;
  sn::InputEvent down;
  down.type = sn::InputEvent::Type::TouchDown;
  down.position = {100, 100};
  hud.input->Push(down);
  // The same event is reused for the second finger; the first push kept the default finger number.
  down.finger = 1;
  down.position = {900, 500};
  hud.input->Push(down);
  // Both presses are taken in before the timed loop, device input first and then the UI, so the
  // loop measures only moves. No finger is ever lifted.
  hud.input->BeginFrame();
  hud.ui->BeginFrame();
  float step = 1;
  for (auto _ : state) {
    // Alternates between -1 and 1, so the first finger goes between 99 and 101 on both axes: it
    // moves every frame yet stays near its press.
    step = -step;
    for (int finger = 0; finger < 2; ++finger) {
      sn::InputEvent move;
      move.type = sn::InputEvent::Type::TouchMove;
      move.finger = finger;
      move.position = sn::Vec2(finger == 0 ? 100 : 900, finger == 0 ? 100 : 500) + step;
      hud.input->Push(move);
    }
    hud.input->BeginFrame();
    hud.ui->BeginFrame();
  }
  state.counters["elements"] = hud.elements;
}
BENCHMARK(BM_EventFrame);

void BM_DrawListFill(benchmark::State& state) {
  Hud hud;
  sn::DrawList2D list;
  for (auto _ : state) {
    // The list is reused between passes; without clearing it would grow, and the count reported at
    // the end would not be that of one frame.
    list.Clear();
    hud.ui->FillDrawList(list);
    benchmark::DoNotOptimize(list.size());
  }
  state.counters["commands"] = static_cast<double>(list.size());
}
BENCHMARK(BM_DrawListFill);

}  // namespace
