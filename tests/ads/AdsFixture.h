#pragma once
// A small world for the ad tests: an engine with device input, the UI and a headless renderer,
// the test ad network with quick, exact delays, the ad components registered, an empty scene,
// frame stepping and the log capture.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "ads/AdsTypes.h"
#include "platform/adsdk/TestAdNetwork.h"
#include "platform/core/BuildInfo.h"
#include "platform/core/Log.h"
#include "platform/input/DeviceInput.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/RenderService.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"

namespace sn::testing {

class AdsFixture : public ::testing::Test {
 protected:
  /// A quarter second: every delay below is a whole number of frames.
  static constexpr float kFrame = 0.25f;

  static TestAdNetworkSettings QuickSettings(TestAdMode mode = TestAdMode::Fill) {
    TestAdNetworkSettings s;
    s.mode = mode;
    s.initSeconds = 0.5f;
    s.loadSeconds = 0.5f;
    s.failSeconds = 0.25f;
    s.adSeconds = 2;
    s.closeAfterSeconds = 1;
    return s;
  }

  explicit AdsFixture(TestAdNetworkSettings settings = QuickSettings()) {
    Log::Get().SetStderrEnabled(false);
    Log::Get().ClearCapture();
    BuildInfo::Get().SetDevelopmentBuild(true);
    BuildInfo::Get().SetPlatform(RuntimePlatform::LinuxPlayer);
    const char* assets = std::getenv("SN_ASSETS");
    engine.assets().SetRoot(assets ? assets : SN_SOURCE_DIR "/assets");
    input = &engine.AddService(std::make_unique<DeviceInput>());
    engine.AddService(std::make_unique<UiSystem>(engine));
    network = &engine.AddService(std::make_unique<TestAdNetwork>(engine, std::move(settings)));
    engine.AddService(std::make_unique<RenderService>(engine));
    RegisterUiTypes(engine.types());
    RegisterRenderAssets(engine.assets());
    RegisterAdsTypes(engine.types());
    engine.CreateEmptyScene("Test");
  }
  ~AdsFixture() override {
    BuildInfo::Get().SetDevelopmentBuild(true);
    BuildInfo::Get().SetPlatform(RuntimePlatform::LinuxPlayer);
    Log::Get().SetStderrEnabled(true);
  }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i)
      engine.RunFrame(kFrame);
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

  static int Count(const std::string& text) {
    const auto& lines = Log::Get().Captured();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const LogLine& l) { return l.text == text; }));
  }
  static bool Logged(const std::string& text) { return Count(text) > 0; }
  static bool Logged(LogLevel level, const std::string& text) {
    const auto& lines = Log::Get().Captured();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LogLine& l) { return l.level == level && l.text == text; });
  }
  /// The index of the first line equal to `text`, or -1.
  static int IndexOf(const std::string& text) {
    const auto& lines = Log::Get().Captured();
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].text == text) return static_cast<int>(i);
    }
    return -1;
  }

  /// A press and release of the mouse at the centre of an object's rectangle, one frame each.
  void Click(const GameObject& target) {
    ClickAt(target.GetComponent<UiRect>()->screenRect().center());
  }
  void ClickAt(Vec2 at) {
    Mouse(InputEvent::Type::MouseMove, at);
    Mouse(InputEvent::Type::MouseDown, at);
    Frames(1);
    Mouse(InputEvent::Type::MouseUp, at);
    Frames(1);
  }
  void Mouse(InputEvent::Type type, Vec2 at) {
    InputEvent e;
    e.type = type;
    e.position = at;
    input->Push(e);
  }

  Engine engine;
  DeviceInput* input = nullptr;
  TestAdNetwork* network = nullptr;
};

}  // namespace sn::testing
