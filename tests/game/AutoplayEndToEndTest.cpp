// End-to-end: the whole game, from the launch scene or in the School scene, played by the autoplay
// drivers in-process with the app's own services (headless backends) and a fixed seed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppServices.h"
#include "app/CommandLine.h"
#include "game/autoplay/AutoplayService.h"
#include "game/characters/VarnoScript.h"
#include "game/control/GameControllerScript.h"
#include "game/player/PlayerScript.h"
#include "input/InputManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"

namespace sn {
namespace {

class AutoplayEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Get().SetStderrEnabled(std::getenv("SN_AUTOPLAY_VERBOSE") != nullptr);
    Log::Get().ClearCapture();
    dataDir = std::filesystem::temp_directory_path() /
              ("sn_autoplay_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dataDir);
  }
  void TearDown() override {
    engine.reset();
    std::filesystem::remove_all(dataDir);
    Log::Get().SetStderrEnabled(true);
  }
  /// The app's engine with the autoplay drivers; true once `scene` (with `atLaunch`, the
  /// launch scene) loaded.
  bool Start(const AutoplayOptions& autoplay, unsigned seed = 1, bool atLaunch = false,
             const std::string& scene = "School") {
    engine = std::make_unique<Engine>();
    const char* assets = std::getenv("SN_ASSETS");
    engine->assets().SetRoot(assets ? assets : SN_SOURCE_DIR "/assets");
    engine->random().Seed(seed);
    AppOptions options;
    options.headless = true;
    options.adsMode = adsMode;
    AddAppServices(*engine, options, dataDir);
    RegisterAppTypes(*engine);
    engine->AddService(std::make_unique<AutoplayService>(*engine, autoplay));
    if (!engine->LoadSceneList("scenes/scenes.json")) return false;
    return atLaunch ? engine->LoadSceneNow(0) : engine->LoadSceneNow(scene);
  }
  /// Runs frames of 1/60 s until `done` or `seconds` of unscaled time have passed.
  template <class Done>
  bool RunUntil(Done done, double seconds) {
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames && !engine->quitRequested(); ++i) {
      engine->RunFrame(1.0f / 60);
      if (done()) return true;
    }
    return done();
  }
  std::string SceneName() const {
    return engine->activeScene() ? engine->activeScene()->name() : std::string();
  }
  GameControllerScript* Controller() const {
    return engine->FindObjectOfType<GameControllerScript>();
  }
  /// Index of the first captured line that contains `part`, from `from` on; -1 when none.
  static int Find(const std::string& part, int from = 0) {
    const auto& lines = Log::Get().Captured();
    for (size_t i = static_cast<size_t>(std::max(from, 0)); i < lines.size(); ++i) {
      if (lines[i].text.find(part) != std::string::npos) return static_cast<int>(i);
    }
    return -1;
  }
  /// True when the teacher's agent is on its way to `point`.
  bool TeacherHeadsFor(Vec3 point) const {
    const VarnoScript* varno = engine->FindObjectOfType<VarnoScript>();
    const NavMeshAgent* agent = varno ? varno->GetComponent<NavMeshAgent>() : nullptr;
    if (!agent || !agent->hasPath()) return false;
    const Vec3 d = agent->destination();
    return glm::length(Vec2(d.x - point.x, d.z - point.z)) < 0.25f;
  }
  static int Count(const std::string& part) {
    int n = 0;
    for (const LogLine& line : Log::Get().Captured()) {
      if (line.text.find(part) != std::string::npos) ++n;
    }
    return n;
  }

  std::unique_ptr<Engine> engine;
  std::filesystem::path dataDir;
  std::string adsMode;  ///< the test ad network's failure mode; empty: its settings file
};

TEST_F(AutoplayEndToEnd, DebugModeRunFromTheLaunchSceneWinsAfterSevenNotebooksAndThreeExits) {
  AutoplayOptions options;
  options.debugMode = true;
  ASSERT_TRUE(Start(options, 1, true));
  // Like a player: a tap on the warning screen, a click on the menu's start button.
  ASSERT_TRUE(RunUntil([&] { return SceneName() == "School"; }, 10));
  const int tap = Find("Autoplay: tap the warning screen");
  ASSERT_GE(tap, 0);
  EXPECT_GT(Find("Loaded scene 'MainMenu'", tap), tap);
  EXPECT_GT(Find("Autoplay: click Start", tap), Find("Loaded scene 'MainMenu'", tap));
  const bool won = RunUntil([&] { return SceneName() == "Results"; }, 900);
  ASSERT_TRUE(won) << "autoplay did not reach the win screen";
  EXPECT_EQ(Count("Set Active MathGame (GameObject)"), 7);
  // Each notebook opens its math game, which asks its three problems.
  int at = 0;
  for (int k = 0; k < 7; ++k) {
    at = Find("Set Active MathGame (GameObject)", at);
    ASSERT_GE(at, 0) << "notebook " << k + 1;
    for (int p = 0; p < 4; ++p) {
      at = Find("New problem " + std::to_string(p), at);
      ASSERT_GE(at, 0) << "notebook " << k + 1 << ", problem " << p;
    }
  }
  // From the second notebook on a wrong (unsolvable) answer starts chase mode.
  EXPECT_GE(Find("Get Angry"), Find("Set Active MathGame (GameObject)"));
  EXPECT_EQ(Count("Get Angry"), 1);
  EXPECT_EQ(Count("The crafters are angry"), 0) << "with seven notebooks it looks away from them";
  // Then three counted exits in finale mode, the last one before the win.
  for (const char* count : {" 0 True", " 1 True", " 2 True"}) {
    at = Find(count, at);
    ASSERT_GE(at, 0) << "exit" << count;
    EXPECT_EQ(Log::Get().Captured()[static_cast<size_t>(at)].text.rfind("Trigger ", 0), 0u);
  }
  // The win is visible in the log: the win screen's load follows the last counted exit.
  EXPECT_GT(Find("Loaded scene 'Results'", at), at);
  // The win screen quits the application ten seconds later with status 0.
  ASSERT_TRUE(RunUntil([&] { return engine->quitRequested(); }, 11));
  EXPECT_EQ(engine->exitCode(), 0);
}

TEST_F(AutoplayEndToEnd, FirstWrongAnswerStartsChaseModeAtOnce) {
  AutoplayOptions options;
  options.firstWrong = true;
  options.allRight = false;
  options.debugMode = true;
  ASSERT_TRUE(Start(options));
  ASSERT_TRUE(RunUntil([&] { return Controller() && Controller()->spoopMode; }, 300));
  const int opened = Find("Set Active MathGame (GameObject)");
  const int angry = Find("Get Angry");
  ASSERT_GE(opened, 0);
  EXPECT_GT(angry, Find("New problem 0", opened));
  EXPECT_EQ(Find("New problem 1", opened), angry + 1) << "chase mode starts on the first answer";
  EXPECT_EQ(Controller()->notebooks, 1);
  EXPECT_TRUE(engine->Find("Characters/Varno")) << "the teacher is out";
  EXPECT_FALSE(engine->Find("Characters/VarnoTutor")) << "the tutorial teacher is gone";
}

TEST_F(AutoplayEndToEnd, PlayerStandingStillInChaseModeIsCaught) {
  AutoplayOptions options;
  options.firstWrong = true;
  options.allRight = false;
  options.standStill = true;
  ASSERT_TRUE(Start(options));
  ASSERT_TRUE(RunUntil([&] { return Find("Autoplay: standing still") >= 0; }, 300));
  // The teacher finds the player by sight: its destination is the player before the catch.
  bool headedForPlayer = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        const PlayerScript* player = Controller() ? Controller()->player.get() : nullptr;
        if (!player || player->gameOver) return true;
        headedForPlayer = headedForPlayer || TeacherHeadsFor(player->transform().position());
        return false;
      },
      600))
      << "never caught";
  EXPECT_TRUE(headedForPlayer) << "caught without the teacher ever heading for the player";
  ASSERT_TRUE(RunUntil([&] { return Find("Load scene 0 ") >= 0; }, 600));
  // Caught, then the game-over sequence: the ad at the end of the countdown, then scene 0.
  const int caught = Find("Autoplay: caught by the teacher");
  ASSERT_GE(caught, 0);
  EXPECT_GT(Find("Show Ad", caught), caught);
  const int reload = Find("Load scene 0 ", caught);
  EXPECT_GT(reload, Find("Show Ad", caught));
  // The ad outlives the School: autoplay closes it over the launch scene, then taps that screen
  // itself, and one mouse click on Start opens a second game.
  ASSERT_TRUE(RunUntil([&] { return SceneName() == "School"; }, 60)) << "Start never took";
  const int tap = Find("Autoplay: tap the warning screen", reload);
  EXPECT_GT(tap, reload);
  EXPECT_LT(tap, Find("Loaded scene 'MainMenu'", reload)) << "the closing touch left the screen";
  const int click = Find("Autoplay: click Start", reload);
  EXPECT_GT(click, Find("Loaded scene 'MainMenu'", reload));
  EXPECT_LT(Find("Autoplay: click Start", click + 1), 0) << "clicks went under the ad";
}

// A scene left behind leaves the asset cache with it: once the School runs, the menu's pictures
// are gone and the School's own are there.
TEST_F(AutoplayEndToEnd, TheMenusPicturesGoOnceTheSchoolRuns) {
  ASSERT_TRUE(Start(AutoplayOptions{}, 1, true));
  auto loaded = [&](const std::string& path) {
    bool found = false;
    engine->assets().ForEachLoaded<Texture>(
        [&](const std::shared_ptr<Texture>& t) { found = found || t->path() == path; });
    return found;
  };
  ASSERT_TRUE(RunUntil([&] { return loaded("ui/menu_background.png"); }, 10));
  ASSERT_TRUE(RunUntil([&] { return SceneName() == "School"; }, 10));
  engine->RunFrame(1.0f / 60);
  EXPECT_FALSE(loaded("ui/menu_background.png"));
  EXPECT_TRUE(loaded("sprites/girl_idle.png"));
}

// A headless run renders no sound: the School's clips keep their lengths, which is what playing
// and captions read, and none of their samples.
TEST_F(AutoplayEndToEnd, HeadlessClipsKeepTheirLengthsAndNoSamples) {
  AutoplayOptions options;
  options.debugMode = true;
  ASSERT_TRUE(Start(options));
  ASSERT_TRUE(RunUntil([&] { return Controller() && Controller()->notebooks > 0; }, 120));
  int clips = 0;
  engine->assets().ForEachLoaded<AudioClip>([&](const std::shared_ptr<AudioClip>& clip) {
    ++clips;
    EXPECT_FALSE(clip->hasSamples()) << clip->path();
    EXPECT_EQ(clip->heldBytes(), 0u) << clip->path();
  });
  EXPECT_GT(clips, 50);
  const auto music = engine->assets().Load<AudioClip>("sounds/music/school_loop.wav");
  ASSERT_TRUE(music);
  EXPECT_GT(music->length(), 10.0);
  EXPECT_FALSE(engine->GetService<AudioSystem>()->playingClips().empty()) << "sounds still play";
}

TEST_F(AutoplayEndToEnd, TouchRunsWinOnSeveralSeedsThroughTheOnScreenControls) {
  for (const unsigned seed : {1u, 2u, 3u}) {
    Log::Get().ClearCapture();
    AutoplayOptions options;
    options.debugMode = true;
    options.touch = true;
    ASSERT_TRUE(Start(options, seed, seed == 1)) << seed;  // the first from the launch scene
    ASSERT_TRUE(RunUntil([&] { return SceneName() == "Results"; }, 900))
        << "seed " << seed << ": the touch run did not reach the win screen";
    EXPECT_GE(Count("Autoplay: tap \"Action\""), 7) << seed;           // at least one a notebook
    EXPECT_GE(Count("Autoplay: tap the key \"Key OK\""), 21) << seed;  // three answers each
    EXPECT_EQ(Count("Autoplay: no on-screen button"), 0) << seed;
    EXPECT_EQ(Count("Autoplay: click"), 0) << seed;  // the menus are tapped too
    // A finger held on "Look Behind" keeps the eyes off the crafters.
    EXPECT_EQ(Count("The crafters are angry"), 0) << seed;
  }
}

TEST_F(AutoplayEndToEnd, TheTouchDriverMovesNothingWithoutTheOnScreenControls) {
  AutoplayOptions options;
  options.debugMode = true;
  options.touch = true;
  ASSERT_TRUE(Start(options));
  // Without the controls its touches reach nothing: so nothing else of it reaches the registry.
  for (const char* control : {"/HUD/Look Area", "/HUD/Move Area", "/HUD/Touch Buttons"})
    engine->Find(control)->SetActive(false);
  const PlayerScript* player = Controller()->player.get();
  const Vec3 start = player->transform().position();
  ASSERT_FALSE(RunUntil([&] { return Controller()->notebooks > 0; }, 20));
  EXPECT_LT(glm::length(player->transform().position() - start), 0.01f);
  EXPECT_GT(Count("Autoplay: heading for notebook 1/7"), 0) << "it did try";
  EXPECT_EQ(InputManager::Instance(*engine).GetAxis("Vertical"), 0);
}

TEST_F(AutoplayEndToEnd, TheKeyboardSchoolIsWonByKeysAndTheMouse) {
  ASSERT_TRUE(Start(AutoplayOptions{}, 1, false, "SchoolKeyboard"));
  ASSERT_TRUE(RunUntil([&] { return SceneName() == "Results"; }, 600))
      << "the keyboard run did not reach the win screen";
  EXPECT_EQ(Count("Set Active MathGame (GameObject)"), 7);
  EXPECT_EQ(Count("Autoplay: problem "), 3) << "one math game, the first notebook's";
  EXPECT_EQ(Count("ExitGame"), 1);
  EXPECT_EQ(Count("Autoplay: no key presses"), 0);
  EXPECT_EQ(Count("Get Angry"), 0) << "no chase mode in this school";
  EXPECT_GE(Find("Autoplay: all seven notebooks held, no finale; walking out"), 0);
}

// Every failure mode of the test ad network: the ad lines at the triggers, the mode's own error
// line, and a game that plays on from the launch scene to the win screen.
struct AdsModeCase {
  const char* mode;
  const char* line;  ///< a line only this mode logs
};

class AutoplayAdsModes : public AutoplayEndToEnd,
                         public ::testing::WithParamInterface<AdsModeCase> {};

TEST_P(AutoplayAdsModes, GameWinsWithTheModesAdLines) {
  adsMode = GetParam().mode;
  AutoplayOptions options;
  options.debugMode = true;
  ASSERT_TRUE(Start(options, 1, true));
  ASSERT_TRUE(RunUntil([&] { return SceneName() == "Results"; }, 900))
      << "no win with ads mode '" << adsMode << "'";
  // Each of the seven math games asks for an ad when it opens and when it closes.
  EXPECT_GE(Count("Showing Ad: Interstitial_Android"), 14);
  EXPECT_GE(Find(GetParam().line), 0) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, AutoplayAdsModes,
    ::testing::Values(
        AdsModeCase{"fill", "OnOrvixAdsShowComplete"},
        AdsModeCase{"no-fill", "Error loading Ad Unit: Interstitial_Android - NO_FILL - "},
        AdsModeCase{"init-failure", "Orvix Ads Initialization Failed: INTERNAL_ERROR - "},
        AdsModeCase{"offline", "Error loading Ad Unit: Interstitial_Android - NETWORK_ERROR - "},
        AdsModeCase{"show-failure",
                    "Error showing Ad Unit Interstitial_Android: VIDEO_PLAYER_ERROR - "}),
    [](const ::testing::TestParamInfo<AdsModeCase>& param) {
      std::string name = param.param.mode;
      std::replace(name.begin(), name.end(), '-', '_');
      return name;
    });

}  // namespace
}  // namespace sn
