#pragma once
// The ads test screen as the game loads it, in an engine that can be launched again on the same
// data folder (a restart): device input, the UI, the headless renderer, the null sound device,
// the preferences, the downloader, an address opener that only records, and the test ad network
// with quick delays. Each test gets a fresh data folder; the house-ad cache is under it.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "app/AppServices.h"
#include "platform/adsdk/TestAdNetwork.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/BuildInfo.h"
#include "platform/core/Log.h"
#include "platform/core/UtcClock.h"
#include "platform/input/DeviceInput.h"
#include "platform/net/UrlOpener.h"
#include "platform/net/WebDownloader.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/RenderService.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace sn::testing {

class AdsSceneFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.25f;

  AdsSceneFixture() {
    Log::Get().SetStderrEnabled(false);
    Log::Get().ClearCapture();
    BuildInfo::Get().SetDevelopmentBuild(true);
    dataFolder = std::filesystem::temp_directory_path() /
                 ("sn_ads_scene_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dataFolder);
    std::filesystem::create_directories(dataFolder);
    BuildInfo::Get().SetPersistentDataPath(dataFolder);
  }
  ~AdsSceneFixture() override {
    engine.reset();
    UtcClock::Get().SetFixed(std::nullopt);
    BuildInfo::Get().SetDevelopmentBuild(true);
    BuildInfo::Get().SetPersistentDataPath({});
    std::error_code ec;
    std::filesystem::remove_all(dataFolder, ec);
    Log::Get().SetStderrEnabled(true);
  }

  static TestAdNetworkSettings QuickAds(TestAdMode mode) {
    TestAdNetworkSettings s;
    s.mode = mode;
    s.initSeconds = 0.5f;
    s.loadSeconds = 0.5f;
    s.failSeconds = 0.25f;
    s.adSeconds = 2;
    s.closeAfterSeconds = 1;
    return s;
  }

  /// A new engine (the previous one ends first, as a quit would) with `scene` loaded.
  void Launch(Vec2 screen = {1280, 720}, TestAdMode mode = TestAdMode::Fill,
              const std::string& scene = "AdsTest") {
    engine.reset();
    engine = std::make_unique<Engine>();
    Engine& e = *engine;
    const char* assets = std::getenv("SN_ASSETS");
    e.assets().SetRoot(assets ? assets : SN_SOURCE_DIR "/assets");
    input = &e.AddService(std::make_unique<DeviceInput>());
    input->SetScreenSize(screen);
    e.AddService(std::make_unique<UiSystem>(e));
    audio = &e.AddService(std::make_unique<AudioSystem>(e, AudioSystem::Backend::Null));
    prefs = &e.AddService(std::make_unique<Preferences>(dataFolder));
    net = &e.AddService(std::make_unique<WebDownloader>());
    opener = &e.AddService(std::make_unique<UrlOpener>(false));
    network = &e.AddService(std::make_unique<TestAdNetwork>(e, QuickAds(mode)));
    RenderSettings screenSize;
    screenSize.width = static_cast<int>(screen.x);
    screenSize.height = static_cast<int>(screen.y);
    e.AddService(std::make_unique<RenderService>(e, screenSize));
    RegisterAppTypes(e);
    ASSERT_TRUE(e.LoadSceneList("scenes/scenes.json"));
    ASSERT_TRUE(e.LoadSceneNow(scene)) << e.lastLoadError();
  }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i)
      engine->RunFrame(kFrame);
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
  /// Frames, a few milliseconds of real time apart, until `done` or 20 s have passed; the
  /// number of frames run.
  template <class Done>
  int FramesUntil(Done done) {
    int n = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      engine->RunFrame(1.0f / 60);
      ++n;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return n;
  }

  GameObject& Object(const std::string& path) {
    GameObject* o = engine->Find(path);
    if (!o) ADD_FAILURE() << "no object " << path;
    return *o;
  }
  /// A press and release of the mouse at the centre of an object's rectangle.
  void Click(const std::string& path) {
    const Vec2 at = Object(path).GetComponent<UiRect>()->screenRect().center();
    for (auto type : {InputEvent::Type::MouseMove, InputEvent::Type::MouseDown}) {
      InputEvent e;
      e.type = type;
      e.position = at;
      input->Push(e);
    }
    Frames(1);
    InputEvent up;
    up.type = InputEvent::Type::MouseUp;
    up.position = at;
    input->Push(up);
    Frames(1);
  }

  static std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }

  std::unique_ptr<Engine> engine;
  DeviceInput* input = nullptr;
  AudioSystem* audio = nullptr;
  Preferences* prefs = nullptr;
  WebDownloader* net = nullptr;
  UrlOpener* opener = nullptr;
  TestAdNetwork* network = nullptr;
  std::filesystem::path dataFolder;
};

}  // namespace sn::testing
