// The options screen as a player meets it: the template opened over a scene, its volume slider,
// captions switch, look-sensitivity slider and back button worked by taps, and every value kept
// across a restart (written, the preferences read again by a new game, shown and applied).

#include <gtest/gtest.h>

#include <filesystem>

#include "app/AppServices.h"
#include "app/CommandLine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/input/DeviceInput.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/Engine.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "screens/Captions.h"
#include "screens/MasterVolume.h"

namespace sn {
namespace {

namespace fs = std::filesystem;

/// One headless launch of the game with its data folder, far enough to show the options screen
/// over an empty menu scene.
struct Launch {
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit Launch(const fs::path& dataFolder) {
    engine.assets().SetRoot(Paths::ResolveAssetsFolder());
    AppOptions appOptions;
    appOptions.headless = true;
    AddAppServices(engine, appOptions, dataFolder);
    RegisterAppTypes(engine);
    input = engine.GetService<DeviceInput>();
    audio = engine.GetService<AudioSystem>();
    prefs = engine.GetService<Preferences>();
    input->SetScreenSize({1280, 720});
    engine.CreateEmptyScene("MainMenu");
    const auto screen = engine.assets().Load<ObjectTemplate>("templates/OptionsScreen.json");
    EXPECT_TRUE(screen);
    if (screen) options = engine.Instantiate(*screen, {0, 0, 0}, Quat(1, 0, 0, 0));
  }

  /// Opens the screen as the menu's Options button does.
  void Open() {
    options->SetActive(true);
    Frame();
  }
  GameObject& Part(const std::string& path) const {
    Transform* t = options->transform().Find(path);
    EXPECT_TRUE(t) << path;
    return t->gameObject();
  }
  /// A tap at `fraction` of the width of the object at `path` (the middle by default).
  void Tap(const std::string& path, float fraction = 0.5f) {
    const ScreenRect r = Part(path).GetComponent<UiRect>()->screenRect();
    const Vec2 at{r.x + r.width * fraction, r.y + r.height * 0.5f};
    for (auto type :
         {InputEvent::Type::MouseMove, InputEvent::Type::MouseDown, InputEvent::Type::MouseUp}) {
      InputEvent e;
      e.type = type;
      e.position = at;
      input->Push(e);
    }
    Frame();
    Frame();
  }
  float Slider(const std::string& path) const {
    return Part(path).GetComponent<UiSlider>()->value();
  }
  std::string CaptionsLabel() const {
    return Part("Panel/Captions Toggle/Label").GetComponent<UiText>()->text;
  }
  void Frame() { engine.RunFrame(kFrame); }

  Engine engine;
  DeviceInput* input = nullptr;
  AudioSystem* audio = nullptr;
  Preferences* prefs = nullptr;
  GameObject* options = nullptr;
};

class OptionsScreenTest : public ::testing::Test {
 protected:
  OptionsScreenTest()
      : dir(fs::temp_directory_path() / ("sn_options_" + std::to_string(::getpid()))) {
    fs::remove_all(dir);
    Log::Get().SetStderrEnabled(false);
    Log::Get().ClearCapture();
  }
  ~OptionsScreenTest() override {
    Log::Get().SetStderrEnabled(true);
    fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_F(OptionsScreenTest, AFirstLaunchShowsTheDefaultsAndTheScreenStartsClosed) {
  Launch game(dir);
  ASSERT_TRUE(game.options);
  EXPECT_EQ(game.options->name(), "Options Screen");
  EXPECT_FALSE(game.options->activeSelf());
  game.Open();
  EXPECT_FLOAT_EQ(game.Slider("Panel/Volume Slider"), 1);
  EXPECT_FLOAT_EQ(game.audio->volume(), 1);
  EXPECT_EQ(game.CaptionsLabel(), "Captions: On");
  EXPECT_TRUE(Captions::Shown(game.engine));
  // Nothing stored: the sensitivity slider starts at its minimum and stores it at once.
  EXPECT_FLOAT_EQ(game.Slider("Panel/Sensitivity Slider"), 0.2f);
  EXPECT_FLOAT_EQ(game.prefs->GetFloat("MouseSensitivity", -1), 0.2f);
  EXPECT_TRUE(Log::Get().Captured().empty()) << Log::Get().Captured()[0].text;
}

TEST_F(OptionsScreenTest, TheChosenValuesAreHeardStoredAndBackAfterARestart) {
  {
    Launch game(dir);
    game.Open();
    game.Tap("Panel/Volume Slider/Handle Area", 0.25f);
    const float volume = game.Slider("Panel/Volume Slider");
    EXPECT_NEAR(volume, 0.25f, 0.02f);
    EXPECT_FLOAT_EQ(game.audio->volume(), volume) << "heard at once";
    game.Tap("Panel/Captions Toggle");
    EXPECT_EQ(game.CaptionsLabel(), "Captions: Off");
    EXPECT_FALSE(Captions::Shown(game.engine));
    game.Tap("Panel/Sensitivity Slider/Handle Area", 1.0f - 1e-3f);
    EXPECT_NEAR(game.Slider("Panel/Sensitivity Slider"), 3, 0.01f);
    game.Tap("Panel/Back");
    EXPECT_FALSE(game.options->activeSelf()) << "the back button closes the screen";
  }
  const Preferences stored(dir);
  EXPECT_NEAR(stored.GetFloat(MasterVolume::kPreferenceKey), 0.25f, 0.02f);
  EXPECT_EQ(stored.GetFloat(Captions::kPreferenceKey, 1), 0);
  EXPECT_NEAR(stored.GetFloat("MouseSensitivity"), 3, 0.01f);

  Launch again(dir);
  EXPECT_NEAR(again.audio->volume(), 0.25f, 0.02f) << "applied at launch, before any menu";
  EXPECT_FALSE(Captions::Shown(again.engine));
  again.Open();
  EXPECT_NEAR(again.Slider("Panel/Volume Slider"), 0.25f, 0.02f);
  EXPECT_EQ(again.CaptionsLabel(), "Captions: Off");
  EXPECT_NEAR(again.Slider("Panel/Sensitivity Slider"), 3, 0.01f);
  again.Tap("Panel/Captions Toggle");
  EXPECT_TRUE(Captions::Shown(again.engine));
}

TEST_F(OptionsScreenTest, AStoredVolumeOutOfRangeIsClampedOrReplaced) {
  const std::pair<float, float> cases[] = {{7, 1}, {-2, 0}, {NAN, 1}, {0.5f, 0.5f}};
  for (auto [stored, heard] : cases) {
    {
      Preferences prefs(dir);
      prefs.SetFloat(MasterVolume::kPreferenceKey, stored);
      ASSERT_TRUE(prefs.Save());
    }
    Launch game(dir);
    EXPECT_FLOAT_EQ(game.audio->volume(), heard) << stored;
    game.Open();
    EXPECT_FLOAT_EQ(game.Slider("Panel/Volume Slider"), heard) << stored;
  }
}

}  // namespace
}  // namespace sn
