// Scene switches in the app's engine over the shipped scenes: the scene left behind and the
// pictures only it held are gone before the next scene reads its first picture, pictures both
// use are kept (never read again), and a scene file that does not build leaves the scene the
// player is on as it was, in the log and, with a display, on the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/AppServices.h"
#include "app/CommandLine.h"
#include "platform/core/Log.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/RenderService.h"
#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"

namespace sn {
namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60;

fs::path ShippedAssets() {
  const char* assets = std::getenv("SN_ASSETS");
  return assets ? fs::path(assets) : fs::path(SN_SOURCE_DIR "/assets");
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class SceneSwitch : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Get().ClearCapture();
    dir = fs::temp_directory_path() /
          ("sn_switch_" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    engine.reset();
    fs::remove_all(dir);
  }

  /// The app's services over `assets`; every picture read is noted with the pictures of
  /// `watched` still alive at that moment.
  void StartEngine(const fs::path& assets, bool window = false) {
    root = assets;
    engine = std::make_unique<Engine>();
    engine->assets().SetRoot(root);
    AppOptions options;
    options.headless = !window;
    options.vsync = false;
    AddAppServices(*engine, options, dir / "data");
    RegisterAppTypes(*engine);
    RenderService* render = engine->GetService<RenderService>();
    const bool drawn = render && render->hasWindow();
    RegisterRenderAssets(engine->assets(),
                         drawn ? PictureLoading::DecodeForUpload : PictureLoading::SizeOnly,
                         [this, render](const std::shared_ptr<const Texture>& picture) {
                           NoteRead(*picture);
                           if (render) render->UploadPicture(picture);
                         });
    ASSERT_TRUE(engine->LoadSceneList("scenes/scenes.json"));
  }

  void NoteRead(const Texture& picture) {
    reads.push_back(fs::relative(picture.path(), root).generic_string());
    if (reads.size() > 1) return;
    for (const auto& [path, weak] : watched) {
      if (!weak.expired()) aliveAtFirstRead.insert(path);
    }
  }

  /// Every picture the cache holds, by path.
  std::map<std::string, std::weak_ptr<Texture>> Pictures() const {
    std::map<std::string, std::weak_ptr<Texture>> pictures;
    engine->assets().ForEachLoaded<Texture>(
        [&](const std::shared_ptr<Texture>& t) { pictures[t->path()] = t; });
    return pictures;
  }

  /// Starts watching the pictures held now, then asks for `scene` and runs the frame that loads
  /// it, as a button or a trigger does.
  void SwitchTo(const std::string& scene) {
    watched = Pictures();
    reads.clear();
    aliveAtFirstRead.clear();
    engine->LoadScene(scene);
    engine->RunFrame(kFrame);
  }

  std::set<std::string> StillAlive() const {
    std::set<std::string> alive;
    for (const auto& [path, weak] : watched) {
      if (!weak.expired()) alive.insert(path);
    }
    return alive;
  }

  /// Switches to `scene` and checks that only pictures it uses as well were alive when it read
  /// its first one, and that none held before was read again.
  void ExpectSwitchLetsTheOldPicturesGo(const std::string& scene) {
    SCOPED_TRACE(scene);
    SwitchTo(scene);
    ASSERT_EQ(engine->activeScene()->name(), scene) << engine->lastLoadError();
    ASSERT_FALSE(reads.empty());
    const std::set<std::string> kept = StillAlive();
    EXPECT_EQ(aliveAtFirstRead, kept);
    EXPECT_LT(kept.size(), watched.size()) << "the scene left held pictures of its own";
    for (const std::string& path : reads)
      EXPECT_EQ(watched.count(path), 0u) << path << " was held before the switch and read again";
    if (scene == "School") {
      EXPECT_EQ(kept.count("ui/button_round.png"), 1u) << "a picture of the menu and the School";
    }
  }

  fs::path dir;
  fs::path root;
  std::unique_ptr<Engine> engine;
  std::map<std::string, std::weak_ptr<Texture>> watched;
  std::vector<std::string> reads;
  std::set<std::string> aliveAtFirstRead;
};

TEST_F(SceneSwitch, TheSceneLeftAndItsOwnPicturesGoBeforeTheNextSceneReadsOne) {
  StartEngine(ShippedAssets());
  ASSERT_TRUE(engine->LoadSceneNow("MainMenu")) << engine->lastLoadError();
  engine->RunFrame(kFrame);
  for (const char* scene : {"School", "Results", "MainMenu"})
    ExpectSwitchLetsTheOldPicturesGo(scene);
}

bool HasDisplay() {
#if defined(__SANITIZE_ADDRESS__)
  return false;  // the system's GL libraries keep memory past exit under the leak checker
#else
  return std::getenv("DISPLAY") != nullptr;
#endif
}

// In a window the pictures last drawn (the menu's frame) are let go as well.
TEST_F(SceneSwitch, InAWindowTheMenusPicturesGoBeforeTheSchoolReadsOne) {
  if (!HasDisplay()) GTEST_SKIP() << "no display";
  StartEngine(ShippedAssets(), true);
  RenderService* render = engine->GetService<RenderService>();
  if (!render || !render->hasWindow()) GTEST_SKIP() << "the window did not open";
  ASSERT_TRUE(engine->LoadSceneNow("MainMenu")) << engine->lastLoadError();
  engine->RunFrame(kFrame);
  ExpectSwitchLetsTheOldPicturesGo("School");
}

// A copy of the shipped assets whose School file is replaced by `schoolText`.
fs::path AssetsWithSchool(const fs::path& at, const std::string& schoolText) {
  const fs::path shipped = ShippedAssets();
  fs::create_directories(at / "scenes");
  for (const auto& entry : fs::directory_iterator(shipped)) {
    if (entry.path().filename() != "scenes")
      fs::create_directory_symlink(entry.path(), at / entry.path().filename());
  }
  for (const auto& entry : fs::directory_iterator(shipped / "scenes")) {
    if (entry.path().filename() != "School.json")
      fs::create_symlink(entry.path(), at / "scenes" / entry.path().filename());
  }
  std::ofstream(at / "scenes" / "School.json") << schoolText;
  return at;
}

struct BrokenSchool {
  const char* what;
  std::string (*make)(const std::string& shipped);
};

const BrokenSchool kBrokenSchools[] = {
    {"cut short", [](const std::string& s) { return s.substr(0, s.size() / 2); }},
    {"an unknown component after every picture",
     [](const std::string& s) {
       auto json = nlohmann::json::parse(s);
       json["objects"].push_back({{"name", "Broken"}, {"components", {{{"type", "NoSuchKind"}}}}});
       return json.dump();
     }},
};

TEST_F(SceneSwitch, ASchoolFileThatDoesNotBuildLeavesTheMenuAsItWas) {
  const std::string shipped = ReadText(ShippedAssets() / "scenes" / "School.json");
  for (const BrokenSchool& broken : kBrokenSchools) {
    SCOPED_TRACE(broken.what);
    engine.reset();
    fs::remove_all(dir / "assets");
    StartEngine(AssetsWithSchool(dir / "assets", broken.make(shipped)));
    ASSERT_TRUE(engine->LoadSceneNow("MainMenu")) << engine->lastLoadError();
    engine->RunFrame(kFrame);
    const size_t objects = engine->AllObjects().size();
    SwitchTo("School");
    EXPECT_EQ(engine->activeScene()->name(), "MainMenu");
    EXPECT_EQ(engine->AllObjects().size(), objects);
    EXPECT_NE(engine->lastLoadError().find("scenes/School.json"), std::string::npos)
        << engine->lastLoadError();
    const auto& lines = Log::Get().Captured();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const LogLine& line) {
      return line.level == LogLevel::Error && line.text.find("scenes/School.json") == 0;
    }));
    EXPECT_EQ(StillAlive().size(), watched.size()) << "the menu's pictures stay";
    EXPECT_TRUE(reads.empty()) << "nothing of the broken scene is read";
    // The game goes on from the menu.
    SwitchTo("Results");
    EXPECT_EQ(engine->activeScene()->name(), "Results");
  }
}

// With a display: the menu is still on the screen after a School file that does not build.
TEST_F(SceneSwitch, TheMenuStaysOnTheScreenWhenTheSchoolDoesNotBuild) {
  if (!HasDisplay()) GTEST_SKIP() << "no display";
  const std::string shipped = ReadText(ShippedAssets() / "scenes" / "School.json");
  StartEngine(AssetsWithSchool(dir / "assets", kBrokenSchools[1].make(shipped)), true);
  RenderService* render = engine->GetService<RenderService>();
  if (!render || !render->hasWindow()) GTEST_SKIP() << "the window did not open";
  ASSERT_TRUE(engine->LoadSceneNow("MainMenu")) << engine->lastLoadError();
  engine->RunFrame(kFrame);
  ASSERT_TRUE(render->TakeScreenshot(dir / "before.png"));
  SwitchTo("School");
  ASSERT_EQ(engine->activeScene()->name(), "MainMenu");
  ASSERT_TRUE(render->TakeScreenshot(dir / "after.png"));
  const auto read = [](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    return Texture::Decode(bytes);
  };
  const auto before = read(dir / "before.png"), after = read(dir / "after.png");
  EXPECT_EQ(before->pixels(), after->pixels());
  std::set<std::array<uint8_t, 3>> colours;
  const std::vector<uint8_t>& pixels = after->pixels();
  for (size_t i = 0; i + 3 < pixels.size(); i += 4 * 97)
    colours.insert({pixels[i], pixels[i + 1], pixels[i + 2]});
  EXPECT_GT(colours.size(), 8u) << "the menu is drawn, not an empty screen";
}

}  // namespace
}  // namespace sn
