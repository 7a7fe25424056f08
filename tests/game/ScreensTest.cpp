// The screens outside the school: the warning screen, the main menu's buttons and sensitivity
// slider, the game-over picture screen and the game-over return screen, in the shipped scenes
// where the player meets them and in small engines where a rule needs exact control.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "ads/InterstitialAd.h"
#include "app/AppServices.h"
#include "app/CommandLine.h"
#include "game/player/PlayerScript.h"
#include "platform/adsdk/AdNetwork.h"
#include "platform/adsdk/TestAdOverlay.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/input/DeviceInput.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/RenderService.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSlider.h"
#include "screens/GameOver.h"
#include "screens/GameOverScript.h"
#include "screens/HowToPlayScript.h"
#include "screens/MouseSliderScript.h"

namespace sn {
namespace {

// Sixty of these steps make one second, so the 120 idle frames on the warning screen are two
// seconds and the 600-frame limits further down are ten.
constexpr float kFrame = 1.0f / 60;

// The key field is left at its default, so tests that send a key event must fill it in themselves
// before pushing it.
InputEvent Event(InputEvent::Type type, Vec2 at = Vec2(0), int button = 0) {
  InputEvent e;
  e.type = type;
  e.position = at;
  e.button = button;
  return e;
}

// ------------------------------------------------------------------ the shipped scenes

/// The app's engine (headless services, every component class) over the shipped scene list.
class ShippedScreens : public ::testing::Test {
 protected:
  // The folder carries the running test's name, so two tests never share preferences. It is
  // emptied first because files left by an interrupted run would make a first launch look like a
  // restart.
  void SetUp() override {
    Log::Get().ClearCapture();
    dataDir = std::filesystem::temp_directory_path() /
              ("sn_screens_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dataDir);
    NewEngine();
  }
  // The engine is destroyed before its data folder is deleted, so no service is still alive to use
  // files in it.
  void TearDown() override {
    engine.reset();
    std::filesystem::remove_all(dataDir);
  }
  /// A fresh engine over the same data folder (a restart of the game).
  void NewEngine() {
    // The old engine has to go before the new one is built. With the assignment alone, make_unique
    // would run first and two engines would be alive over the same data folder for a moment.
    engine.reset();
    engine = std::make_unique<Engine>();
    const char* assets = std::getenv("SN_ASSETS");
    engine->assets().SetRoot(assets ? assets : SN_SOURCE_DIR "/assets");
    AppOptions options;
    options.headless = true;
    AddAppServices(*engine, options, dataDir);
    RegisterAppTypes(*engine);
    ASSERT_TRUE(engine->LoadSceneList("scenes/scenes.json"));
  }
  /// Loads a shipped scene, then points every later load at the small Demo scene, so that a
  /// button's load shows in the scene's name without building the School.
  void Open(const std::string& name) {
    ASSERT_TRUE(engine->LoadSceneNow(name)) << engine->lastLoadError();
    // Only the file of each entry changes; names and order stay. Loading "School" afterwards gives
    // a scene that is called School but holds the Demo content, and index 1 is still the main
    // menu.
    std::vector<SceneEntry> light = engine->sceneList();
    for (SceneEntry& e : light)
      e.file = "scenes/Demo.json";
    engine->SetSceneList(light);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      engine->RunFrame(kFrame);
  }
  std::string Scene() const { return engine->activeScene()->name(); }
  DeviceInput& Device() { return *engine->GetService<DeviceInput>(); }
  /// An object by its path "Root/Child/..." (the root active, the rest active or not).
  GameObject& Object(const std::string& path) {
    // The root is looked up through the engine and the remainder through its transform, which also
    // reaches inactive children. A path without a slash is taken whole as the root's name.
    const size_t slash = path.find('/');
    GameObject* o = engine->Find(path.substr(0, slash));
    if (o && slash != std::string::npos) {
      Transform* t = o->transform().Find(path.substr(slash + 1));
      o = t ? &t->gameObject() : nullptr;
    }
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  /// A mouse click or a finger's tap in the middle of an object's rectangle, as the device
  /// reports it.
  void Click(const std::string& path, bool touch = false) {
    // A rectangle at x 100 with width 40 is pressed at x 120. The object needs a UiRect, and its
    // position is read at the moment of the call, so it must already be where the player would see
    // it.
    const ScreenRect r = Object(path).GetComponent<UiRect>()->screenRect();
    const Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
    if (touch) {
      Device().Push(Event(InputEvent::Type::TouchDown, at));
    } else {
      // The mouse is moved there before the button goes down, while a touch brings its own
      // position.
      Device().Push(Event(InputEvent::Type::MouseMove, at));
      Device().Push(Event(InputEvent::Type::MouseDown, at));
    }
    // Press and release fall in separate frames. If the press alone already changes the scene, the
    // release arrives in the new one.
    Frames(1);
    Device().Push(Event(touch ? InputEvent::Type::TouchUp : InputEvent::Type::MouseUp, at));
    Frames(1);
  }

  std::unique_ptr<Engine> engine;
  // Set once in SetUp and kept across NewEngine, which is what lets a second engine in the same
  // test find the first one's stored preferences.
  std::filesystem::path dataDir;
};

TEST_F(ShippedScreens, WarningScreenLeavesForTheMenuOnAPressInItsVeryFirstFrame) {
  InputEvent key = Event(InputEvent::Type::KeyDown);
  key.key = KeyCode::Space;
  const std::map<std::string, InputEvent> presses = {
      {"key", key},
      {"right mouse button", Event(InputEvent::Type::MouseDown, {300, 200}, 1)},
      {"touch", Event(InputEvent::Type::TouchDown, {300, 200})},
  };
  // Each kind of press gets its own engine, because the one before it has already left the warning
  // screen.
  for (const auto& [what, press] : presses) {
    NewEngine();
    Open("Warning");
    // Queued before any frame has run, so the scene's first frame is the one that sees it.
    Device().Push(press);
    Frames(1);
    EXPECT_EQ(Scene(), "MainMenu") << what;
  }
  NewEngine();
  Open("Warning");
  Frames(120);
  EXPECT_EQ(Scene(), "Warning") << "nothing pressed, nothing happens";
  // The continue button's Play loads scene index 1, the main menu.
  Object("Warning Screen").SendMessage("Play");
  Frames(1);
  // Checked by index and by name: the first ties the load to entry 1 of the list, the second fails
  // if the shipped list is reordered.
  EXPECT_EQ(Scene(), engine->sceneList()[1].name);
  EXPECT_EQ(Scene(), "MainMenu");
}

TEST_F(ShippedScreens, HowToPlayOpensOverTheMenuAndBackClosesOnlyIt) {
  Open("MainMenu");
  Frames(2);
  GameObject& screen = Object("Canvas/How To Play");
  ASSERT_FALSE(screen.activeSelf());
  Click("Canvas/How To Play Button");
  EXPECT_TRUE(screen.activeSelf());
  // These are looked up through the engine rather than Object, because Object also returns
  // inactive children and so could not tell shown from hidden.
  for (const char* text : {"Canvas/How To Play/Touch/Actions", "Canvas/How To Play/Desktop/Keys",
                           "Canvas/How To Play/Goal"})
    EXPECT_NE(engine->Find(text), nullptr) << text << " is shown";
  Click("Canvas/How To Play/Back");
  EXPECT_FALSE(screen.activeSelf());
  EXPECT_TRUE(Object("Canvas/Start").activeSelf());
  EXPECT_EQ(Scene(), "MainMenu");
}

TEST_F(ShippedScreens, OptionsButtonOpensTheOptionsScreen) {
  Open("MainMenu");
  Frames(2);
  GameObject* options = nullptr;
  // The screen is still inactive and its place in the hierarchy is not assumed, so every object is
  // searched by name.
  for (GameObject* o : engine->AllObjects()) {
    if (o->name() == "Options Screen") options = o;
  }
  ASSERT_NE(options, nullptr);
  ASSERT_FALSE(options->activeSelf());
  Click("Canvas/Options Button");
  EXPECT_TRUE(options->activeSelf());
}

// Without a window nothing draws the menu, but its buttons still take their state tints at the
// end of every frame.
TEST_F(ShippedScreens, AHeadlessFrameTintsTheButtonsAndFillsNoDrawList) {
  Open("MainMenu");
  Frames(2);
  // Starts at 1 so that the final check for 0 also fails if the painter never runs. The painter
  // holds a reference to this local, so no frame may run after the test body ends.
  size_t drawn = 1;
  engine->GetService<RenderService>()->AddOverlayPainter(
      [&drawn](DrawList2D& list) { drawn = list.size(); }, 100);
  const ScreenRect r = Object("Canvas/Start").GetComponent<UiRect>()->screenRect();
  // Only a move and no press, so the expected tint is the highlighted one and not the pressed one.
  Device().Push(Event(InputEvent::Type::MouseMove, {r.x + r.width / 2, r.y + r.height / 2}));
  Frames(1);
  const UiButton& start = *Object("Canvas/Start").GetComponent<UiButton>();
  EXPECT_EQ(Object("Canvas/Start").GetComponent<UiImage>()->tint(), start.highlightedColor);
  EXPECT_EQ(drawn, 0u);
}

TEST_F(ShippedScreens, StartFreesTheCursorAndLoadsTheSchoolExitQuits) {
  // Locked and hidden before the menu opens, so the checks below can pass only if the menu itself
  // frees the cursor.
  Device().SetCursorLocked(true);
  Device().SetCursorVisible(false);
  Open("MainMenu");
  Frames(1);
  EXPECT_FALSE(Device().cursorLocked());
  EXPECT_TRUE(Device().cursorVisible());
  Click("Canvas/Exit");
  EXPECT_TRUE(engine->quitRequested());

  // The quit request was made on the old engine, so Start is tried on a fresh one.
  NewEngine();
  Open("MainMenu");
  Frames(1);
  Click("Canvas/Start");
  EXPECT_EQ(Scene(), "School");
}

TEST_F(ShippedScreens, SensitivitySliderStartsAtItsMinimumOnAFirstLaunchAndKeepsItsValue) {
  Open("MainMenu");
  Frames(1);
  auto* slider = Object("Canvas/Look Sensitivity/Slider").GetComponent<UiSlider>();
  ASSERT_NE(slider, nullptr);
  auto* prefs = engine->GetService<Preferences>();
  EXPECT_FLOAT_EQ(slider->value(), slider->minValue) << "nothing stored reads 0, then clamps";
  // The fallback of -1 lies outside the slider's range, so a missing entry cannot pass for a
  // stored minimum.
  EXPECT_FLOAT_EQ(prefs->GetFloat("MouseSensitivity", -1), slider->minValue)
      << "written back in the first frame";
  slider->SetValue(1.75f);
  Frames(2);
  EXPECT_FLOAT_EQ(prefs->GetFloat("MouseSensitivity", -1), 1.75f);

  NewEngine();  // a restart reads the preferences file
  Open("MainMenu");
  Frames(1);
  EXPECT_FLOAT_EQ(Object("Canvas/Look Sensitivity/Slider").GetComponent<UiSlider>()->value(),
                  1.75f);
}

// Both sliders share one stored value. The danger is that the slider which was not moved writes
// its old value over the new one, so the test moves one and then checks the other as well as the
// store.
TEST_F(ShippedScreens, TwoSensitivitySlidersNeverWriteBackAStaleValue) {
  Open("MainMenu");
  Frames(1);
  // A second slider on the same key, as on an options screen over the menu.
  GameObject& other = engine->CreateObject("Other Slider");
  auto& otherSlider = other.AddComponent<UiSlider>();
  // The range is set before the script is added and before any frame runs, so the script never
  // works with default limits. The 2.5 used below lies inside it.
  otherSlider.minValue = 0.2f;
  otherSlider.maxValue = 3;
  other.AddComponent<MouseSliderScript>();
  Frames(1);
  otherSlider.SetValue(2.5f);
  Frames(2);
  auto* menuSlider = Object("Canvas/Look Sensitivity/Slider").GetComponent<UiSlider>();
  EXPECT_FLOAT_EQ(menuSlider->value(), 2.5f);
  EXPECT_FLOAT_EQ(engine->GetService<Preferences>()->GetFloat("MouseSensitivity"), 2.5f);
  // The value must also survive the removal of the slider that set it, with the menu's slider left
  // alone on the key.
  engine->Destroy(other);
  Frames(2);
  EXPECT_FLOAT_EQ(engine->GetService<Preferences>()->GetFloat("MouseSensitivity"), 2.5f);
}

TEST_F(ShippedScreens, OpenAndCloseButtonsWithoutAScreenDoNothing) {
  Open("MainMenu");
  GameObject& o = engine->CreateObject("Loose Button");
  o.AddComponent<UiButton>();
  o.AddComponent<HowToPlayScript>();
  Frames(1);
  // Clicked directly, without a pointer position. The script was given no screen, so the test
  // passes if the click neither crashes nor changes the scene.
  o.GetComponent<UiButton>()->Click();
  Frames(1);
  EXPECT_EQ(Scene(), "MainMenu");
}

TEST_F(ShippedScreens, PlayerGoesFromTheLaunchSceneToTheSchoolAndBackThroughTheRealButtons) {
  // Loaded directly and not through Open, so the scene list keeps its real files and the School
  // that Start leads to is the full one.
  ASSERT_TRUE(engine->LoadSceneNow(0));
  EXPECT_EQ(Scene(), "Warning");
  Frames(10);
  Click("Canvas/Continue", true);  // the finger's first frame already leaves
  ASSERT_EQ(Scene(), "MainMenu");
  Frames(2);
  auto* slider = Object("Canvas/Look Sensitivity/Slider").GetComponent<UiSlider>();
  slider->SetValue(2.0f);
  Click("Canvas/Start");
  ASSERT_EQ(Scene(), "School");
  Frames(30);
  const auto* player = engine->FindObjectOfType<PlayerScript>();
  ASSERT_NE(player, nullptr);
  EXPECT_FLOAT_EQ(player->mouseSensitivity, 2.0f) << "the player reads the slider's value";

  InputEvent escape = Event(InputEvent::Type::KeyDown);
  escape.key = KeyCode::Escape;
  Device().Push(escape);
  escape.type = InputEvent::Type::KeyUp;
  Frames(2);
  Device().Push(escape);
  ASSERT_TRUE(Object("HUD/Pause Menu").activeSelf());
  Click("HUD/Pause Menu/Panel/Quit");
  Frames(2);
  ASSERT_EQ(Scene(), "MainMenu");
  // The menu is therefore entered at time scale 0, and the tap on Start that follows shows that
  // its buttons work while time is stopped.
  EXPECT_EQ(engine->time().timeScale(), 0) << "quitting from the pause leaves time stopped";
  Click("Canvas/Start", true);
  ASSERT_EQ(Scene(), "School");
  Frames(30);
  EXPECT_EQ(engine->time().timeScale(), 1) << "the School runs again";
  EXPECT_FALSE(Object("HUD/Pause Menu").activeSelf());
}

TEST_F(ShippedScreens, AfterAGameOverTheAdClosesOverTheMenuAndStartTakesTheMouseAgain) {
  ASSERT_TRUE(engine->LoadSceneNow(0));
  Frames(10);
  Click("Canvas/Continue", true);
  ASSERT_EQ(Scene(), "MainMenu");
  Frames(2);
  Click("Canvas/Start");
  ASSERT_EQ(Scene(), "School");
  Frames(60);
  ASSERT_TRUE(Device().cursorLocked()) << "the School locks the mouse for looking";
  auto* player = engine->FindObjectOfType<PlayerScript>();
  ASSERT_NE(player, nullptr);
  player->gameOver = true;  // caught, and no continue
  // Stops at the first frame in another scene. The limit of ten seconds turns a game over that
  // never leaves the School into a failed check instead of an endless loop.
  for (int i = 0; i < 600 && Scene() == "School"; ++i)
    Frames(1);
  ASSERT_EQ(Scene(), "Warning");
  const AdNetwork& ads = *engine->GetService<AdNetwork>();
  ASSERT_TRUE(ads.isShowing()) << "the game-over ad stays up over the launch scene";
  Click("Canvas/Continue", true);
  EXPECT_EQ(Scene(), "Warning") << "a tap on the ad is the ad's, not the screen's";
  InputEvent key = Event(InputEvent::Type::KeyDown);
  key.key = KeyCode::Space;
  // The ad took the tap above, but keys still reach the scene below it, so a key is the way on to
  // the menu here.
  Device().Push(key);
  Frames(1);
  key.type = InputEvent::Type::KeyUp;
  Device().Push(key);
  Frames(1);
  ASSERT_EQ(Scene(), "MainMenu") << "a key leaves the warning screen under the ad";
  ASSERT_TRUE(ads.isShowing());
  Click("Canvas/Start");
  EXPECT_EQ(Scene(), "MainMenu") << "the ad takes the click, not the button under it";

  // The close button is not there from the start of the ad, so frames run until it can be found,
  // for ten seconds at most.
  for (int i = 0; i < 600 && !engine->Find(TestAdOverlay::kCloseName); ++i)
    Frames(1);
  Click("TestAd/" + std::string(TestAdOverlay::kCloseName));
  ASSERT_FALSE(ads.isShowing());
  EXPECT_FALSE(Device().cursorLocked()) << "the menu's free cursor outlives the School's lock";
  EXPECT_TRUE(Device().cursorVisible());
  EXPECT_EQ(engine->time().timeScale(), 1);
  // The same click that the ad swallowed earlier now reaches the button.
  Click("Canvas/Start");
  EXPECT_EQ(Scene(), "School");
}

// ------------------------------------------------------------------ exact rules

/// An engine with only device input, whose scene loads all lead to the small Demo scene.
class ScreenRules : public ::testing::Test {
 protected:
  ScreenRules() {
    engine.AddService(std::make_unique<DeviceInput>());
    RegisterAppTypes(engine);  // the Demo scene stands in for every scene loaded
    // All names lead to one file, so a test can tell where a load went only by the scene's name.
    engine.SetSceneList({{"Warning", "scenes/Demo.json"},
                         {"MainMenu", "scenes/Demo.json"},
                         {"GameOverReturn", "scenes/Demo.json"}});
    const char* assets = std::getenv("SN_ASSETS");
    engine.assets().SetRoot(assets ? assets : SN_SOURCE_DIR "/assets");
    // Tests begin in a scene that neither outcome leads to, so "nothing loaded" differs from both
    // "Warning" and "MainMenu".
    engine.CreateEmptyScene("GameOverReturn");
  }
  // Tests that count seconds pass 0.25, which floats hold exactly: 20 steps add up to 5 with no
  // rounding error.
  void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i)
      engine.RunFrame(dt);
  }
  std::string Scene() const { return engine.activeScene()->name(); }
  // Builds a picture screen whose outcome is decided by `roll` alone. The rectangle and image are
  // added before the script, and each picture gets its own path so that a test can read which one
  // was chosen.
  GameOverScript& PictureScreen(float roll) {
    GameObject& o = engine.CreateObject("Picture");
    o.AddComponent<UiRect>();
    o.AddComponent<UiImage>();
    auto& screen = o.AddComponent<GameOverScript>();
    for (int k = 0; k < GameOverScript::kCommonPictures; ++k)
      screen.images[static_cast<size_t>(k)].path = "common" + std::to_string(k);
    screen.rare.path = "rare";
    // This frame lets the script start without counting any time. The roll is set only afterwards,
    // so nothing done at the start can replace it.
    Frames(1, 0);
    screen.chance = roll;
    screen.ShowPicture();
    return screen;
  }

  Engine engine;
};

TEST_F(ScreenRules, RestartWorksOnlyOnceThreeSecondsHavePassed) {
  struct Case {
    float timer;
    bool loads;
  };
  for (const Case c :
       {Case{2.9f, false}, Case{2.999f, false}, Case{3.0f, true}, Case{4.5f, true}}) {
    // An earlier case may have left for the launch scene, so each case starts again from its own
    // empty one.
    engine.CreateEmptyScene("GameOverReturn");
    auto& screen = engine.CreateObject("Game Over").AddComponent<GameOver>();
    engine.time().SetTimeScale(0);  // the timer stays where the case puts it
    Frames(1, kFrame);
    screen.timer = c.timer;
    screen.Restart();
    Frames(1, kFrame);
    EXPECT_EQ(Scene(), c.loads ? "Warning" : "GameOverReturn") << "Restart at " << c.timer;
    // The engine is shared by all cases, so the time scale is put back before the next one.
    engine.time().SetTimeScale(1);
  }
}

TEST_F(ScreenRules, ReturnScreenGoesBackToTheLaunchSceneOnceFiveSecondsHavePassed) {
  auto& screen = engine.CreateObject("Game Over").AddComponent<GameOver>();
  engine.time().SetTimeScale(0);
  // That is 25 seconds of unscaled time, five times what the screen needs to leave.
  Frames(100, 0.25f);
  EXPECT_EQ(screen.timer, 0) << "scaled time: nothing moves at time scale 0";
  engine.time().SetTimeScale(1);
  Frames(20, 0.25f);  // the 20th frame brings the timer from 4.75 to exactly 5
  EXPECT_EQ(screen.timer, 5);
  EXPECT_EQ(Scene(), "GameOverReturn");
  Frames(1, 0.25f);
  EXPECT_EQ(Scene(), "Warning");
}

TEST_F(ScreenRules, ReturnScreenAsksTheFirstAdComponentForAnAdBeforeItsFirstFrame) {
  Log::Get().ClearCapture();
  const auto ad = [&](const std::string& unit, bool active) {
    GameObject& o = engine.CreateObject(unit);
    // Kept inactive while the component is added and named, so it already has its unit when the
    // object becomes active.
    o.SetActive(false);
    auto& component = o.AddComponent<InterstitialAd>();
    component._iOsAdUnitId = component._androidAdUnitId = unit;
    o.SetActive(active);
  };
  // Created first on purpose: a search that counted inactive objects would pick this one instead
  // of "first".
  ad("inactive", false);
  ad("first", true);
  ad("second", true);
  engine.CreateObject("Game Over").AddComponent<GameOver>();
  Frames(3, kFrame);
  int shown = 0;
  for (const LogLine& line : Log::Get().Captured()) {
    if (line.text.starts_with("Showing Ad: ")) {
      ++shown;
      EXPECT_EQ(line.text, "Showing Ad: first");
    }
  }
  EXPECT_EQ(shown, 1);
}

TEST_F(ScreenRules, ARollOfExactly98GivesTheRarePicture) {
  // The limit belongs to the rare side: 98 is rare, 97.999 is still common.
  EXPECT_EQ(PictureScreen(98.0f).image->sprite.path, "rare");
  EXPECT_EQ(PictureScreen(99.0f).image->sprite.path, "rare");
  EXPECT_TRUE(PictureScreen(97.999f).image->sprite.path.starts_with("common"));
  EXPECT_TRUE(PictureScreen(1.0f).image->sprite.path.starts_with("common"));
}

TEST_F(ScreenRules, CommonPicturesComeUpAsRoundedRandomIntegersHalvesToEven) {
  GameOverScript& screen = PictureScreen(50);
  std::array<int, GameOverScript::kCommonPictures> seen{};
  constexpr int kDraws = 40000;
  for (int i = 0; i < kDraws; ++i) {
    screen.ShowPicture();
    const std::string& path = screen.image->sprite.path;
    // The last character is the picture's number, so "common3" counts in slot 3. This needs a
    // common roll, since "rare" ends in a letter and would index outside the array.
    ++seen[static_cast<size_t>(path.back() - '0')];
  }
  // These are the shares of an even draw from 0 to 4 that is rounded. Picture 0 gets only 0 to
  // 0.5, which is 0.5 / 4 = 0.125, while picture 1 gets 0.5 to 1.5, which is 0.25. The last
  // picture has half a share like the first.
  const std::array<double, 5> expected = {0.125, 0.25, 0.25, 0.25, 0.125};
  for (size_t k = 0; k < seen.size(); ++k)
    EXPECT_NEAR(seen[k] / double(kDraws), expected[k], 0.012) << "picture " << k;
}

TEST_F(ScreenRules, CommonOutcomeFreesTheCursorAndReturnsToTheMenuAfterFiveSeconds) {
  auto& device = *engine.GetService<DeviceInput>();
  device.SetCursorLocked(true);
  device.SetCursorVisible(false);
  PictureScreen(40);
  Frames(19, 0.25f);  // Start's frame ran at dt 0: 4.75 s counted so far
  EXPECT_EQ(Scene(), "GameOverReturn");
  // The 20th step brings the count to exactly 5 seconds, and the return happens in that same
  // frame.
  Frames(1, 0.25f);
  EXPECT_EQ(Scene(), "MainMenu");
  EXPECT_FALSE(device.cursorLocked());
  EXPECT_TRUE(device.cursorVisible());
}

TEST_F(ScreenRules, RareOutcomeGrowsRedAndQuitsFiveSecondsLaterWithoutReturning) {
  GameOverScript& screen = PictureScreen(98);
  Frames(19, 0.25f);
  EXPECT_EQ(screen.transform().localScale(), Vec3(1));
  // The count goes from 4.75 to 5 seconds here, and the picture grows in width and height while
  // its depth stays 1.
  Frames(1, 0.25f);
  EXPECT_EQ(screen.transform().localScale(), Vec3(5, 5, 1));
  EXPECT_EQ(screen.image->color, (Color{1, 0, 0, 1}));
  Frames(19, 0.25f);
  EXPECT_FALSE(engine.quitRequested());
  // The second wait starts from the growth: 19 steps after it are 4.75 seconds, and this one
  // completes the 5, ten seconds in all.
  Frames(1, 0.25f);
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_EQ(Scene(), "GameOverReturn") << "the rare picture never returns to the menu";
}

}  // namespace
}  // namespace sn
