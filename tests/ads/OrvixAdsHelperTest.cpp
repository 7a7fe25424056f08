// The ads singleton: one live helper, its start from the settings resource, the initialisation
// watcher, and the three outcome callbacks, each fired at most once.

#include <filesystem>
#include <fstream>

#include "ads/OrvixAdsHelper.h"
#include "platform/adsdk/TestAdOverlay.h"
#include "platform/ui/UiText.h"
#include "tests/ads/AdsFixture.h"

namespace sn::testing {
namespace {

class OrvixAdsHelperTest : public AdsFixture {
 protected:
  // The callbacks are static and outlive a test, and the tests' lambdas capture locals by
  // reference. Clearing them on both sides keeps one test from calling into another's dead
  // variables.
  OrvixAdsHelperTest() { OrvixAdsHelper::ClearActions(); }
  ~OrvixAdsHelperTest() override {
    OrvixAdsHelper::ClearActions();
    std::error_code ec;
    // `assets` stays empty unless SettingsFile was called, so there is a folder to remove only
    // then. The error_code overload reports a failure without throwing, which matters in a
    // destructor.
    if (!assets.empty()) std::filesystem::remove_all(assets, ec);
  }
  OrvixAdsHelper& Helper(const std::string& name = "OrvixAdsHelper") {
    return engine.CreateObject(name).AddComponent<OrvixAdsHelper>();
  }
  /// An assets folder whose settings resource holds `json` (nothing: no resource).
  void SettingsFile(const std::string& json) {
    assets =
        std::filesystem::temp_directory_path() /
        ("sn_ads_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Also drops the file of an earlier call in the same test, so that an empty `json` really
    // means no resource.
    std::filesystem::remove_all(assets);
    std::filesystem::create_directories(assets / "settings");
    if (!json.empty()) std::ofstream(assets / "settings" / "OrvixAdsSettings.json") << json;
    engine.assets().SetRoot(assets);
  }
  std::filesystem::path assets;
};

// The last case casts 7, which is none of the three results above it: nothing may be logged or
// run, yet the callbacks must still be cleared.
TEST_F(OrvixAdsHelperTest, HandleShowResultLogsRunsOneCallbackAndClearsAll) {
  struct Case {
    AdShowResult result;
    LogLevel level;
    const char* line;
    const char* ran;
  };
  const Case cases[] = {
      {AdShowResult::Finished, LogLevel::Info, "The ad was successfully shown.", "finished"},
      {AdShowResult::Skipped, LogLevel::Warning, "The ad was skipped before reaching the end.",
       "skipped"},
      {AdShowResult::Failed, LogLevel::Error, "The ad failed to be shown.", "failed"},
      {static_cast<AdShowResult>(7), LogLevel::Info, nullptr, ""},
  };
  for (const Case& c : cases) {
    Log::Get().ClearCapture();
    std::string ran;
    // Appending, not assigning, lets the comparison catch a callback that ran twice or one that
    // ran besides the expected one.
    OrvixAdsHelper::onFinished = [&] { ran += "finished"; };
    OrvixAdsHelper::onSkipped = [&] { ran += "skipped"; };
    OrvixAdsHelper::onFailed = [&] { ran += "failed"; };
    OrvixAdsHelper::HandleShowResult(c.result);
    EXPECT_EQ(ran, c.ran);
    if (c.line) {
      EXPECT_TRUE(Logged(c.level, c.line)) << c.line;
    } else {
      EXPECT_TRUE(Log::Get().Captured().empty());
    }
    EXPECT_FALSE(OrvixAdsHelper::onFinished || OrvixAdsHelper::onSkipped ||
                 OrvixAdsHelper::onFailed);
  }
  OrvixAdsHelper::HandleShowResult(AdShowResult::Finished);  // none set: nothing runs
}

TEST_F(OrvixAdsHelperTest, ACallbackMayAskForTheNextAdWithoutLosingItsOwnRequest) {
  bool second = false;
  // The callbacks have to be emptied before the chosen one runs. Here onFailed sets a new
  // onFinished while it runs; clearing afterwards would wipe that one, and `second` would stay
  // false.
  OrvixAdsHelper::onFailed = [&] { OrvixAdsHelper::onFinished = [&] { second = true; }; };
  OrvixAdsHelper::HandleShowResult(AdShowResult::Failed);
  OrvixAdsHelper::HandleShowResult(AdShowResult::Finished);
  EXPECT_TRUE(second);
}

TEST_F(OrvixAdsHelperTest, TheHelperStartsTheNetworkFromItsSettingsAndTheWatcherEnds) {
  OrvixAdsHelper& helper = Helper();
  // No frame has run, so adding the component is enough to move the object to the persistent scene
  // and begin the start. Being there lets it outlast scene changes.
  EXPECT_EQ(&helper.gameObject().scene(), &engine.persistentScene());
  EXPECT_TRUE(OrvixAdsHelper::isInitializing(engine));
  EXPECT_EQ(network->gameId(), "5297470");
  EXPECT_TRUE(network->testMode()) << "development build and enableTestMode";
  OrvixAdsHelper::Initialize(engine);
  EXPECT_TRUE(Logged(LogLevel::Warning, "Orvix Ads is already being initialized."));
  // The start takes 0.5 s; the third frame gives the watcher time to notice it and end the
  // initialising state.
  Seconds(0.75f);
  EXPECT_TRUE(OrvixAdsHelper::isInitialized(engine));
  EXPECT_FALSE(OrvixAdsHelper::isInitializing(engine)) << "the watcher saw it";
  // A call after the start has finished must only warn; it may not put the helper back into the
  // initialising state.
  OrvixAdsHelper::Initialize(engine);
  EXPECT_TRUE(Logged(LogLevel::Warning, "Orvix Ads is already initialized."));
  EXPECT_FALSE(OrvixAdsHelper::isInitializing(engine));
  EXPECT_EQ(OrvixAdsHelper::GetInstance(engine), &helper);
}

TEST_F(OrvixAdsHelperTest, ADuplicateHelperWarnsAndRemovesItselfTheFirstKeepsWorking) {
  OrvixAdsHelper& first = Helper();
  // Leaves 0.5 s for the start and 0.5 s for a load, so that the show further down has an ad to
  // play.
  Seconds(1);
  engine.CreateEmptyScene("Later");
  OrvixAdsHelper& duplicate = Helper("Another");
  EXPECT_TRUE(Logged(LogLevel::Warning,
                     "An instance of OrvixAdsHelper already exists. Duplicate will be destroyed."));
  // The warning comes at once, but the duplicate is gone only after a frame. Its reference must
  // not be used from here on.
  Frames(1);
  EXPECT_EQ(engine.FindObjectsOfType<OrvixAdsHelper>().size(), 1u);
  EXPECT_EQ(OrvixAdsHelper::GetInstance(engine), &first);
  (void)duplicate;
  bool finished = false;
  OrvixAdsHelper::onFinished = [&] { finished = true; };
  OrvixAdsHelper::ShowAd(engine, "rewarded");
  // The 2 s ad plays to its end, plus one frame, with no close click, so it counts as finished.
  Seconds(2.25f);
  EXPECT_TRUE(finished);
  EXPECT_TRUE(Logged("The ad was successfully shown."));
}

TEST_F(OrvixAdsHelperTest, GetInstanceMakesTheHelperObjectWhenThereIsNone) {
  OrvixAdsHelper* helper = OrvixAdsHelper::GetInstance(engine);
  ASSERT_TRUE(helper);
  EXPECT_EQ(helper->gameObject().name(), "OrvixAdsHelper");
  // The second call must find the helper that the first one made, not make another.
  EXPECT_EQ(OrvixAdsHelper::GetInstance(engine), helper);
}

TEST_F(OrvixAdsHelperTest, ASkippedAdRunsOnlyOnSkippedSoARewardIsDropped) {
  Helper();
  Seconds(1);
  int rewards = 0, skips = 0;
  OrvixAdsHelper::onFinished = [&] { ++rewards; };
  OrvixAdsHelper::onSkipped = [&] { ++skips; };
  OrvixAdsHelper::ShowAd(engine, "  rewardedVideo ");
  EXPECT_TRUE(OrvixAdsHelper::isShowing(engine));
  EXPECT_EQ(engine.Find("TestAd/TestAdLabel")->GetComponent<UiText>()->text,
            "Test ad  (rewardedVideo)")
      << "the zone is trimmed";
  Seconds(1);
  // The ad may be closed after 1 s and lasts 2 s. The click takes two frames, up to 1.5 s, so it
  // lands while closing is allowed and before the ad would finish by itself.
  Click(*engine.Find(TestAdOverlay::kCloseName));
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(skips, 1);
  EXPECT_TRUE(Logged(LogLevel::Warning, "The ad was skipped before reaching the end."));
  // The skip clears this callback too, so a later ad cannot pay out the reward of the skipped one.
  EXPECT_FALSE(OrvixAdsHelper::onFinished);
}

TEST_F(OrvixAdsHelperTest, StartFailuresLogTheirErrorAndEndTheInitialisation) {
  struct Case {
    const char* json;
    const char* error;
  };
  // A missing file, a wrong kind and an id of the wrong type all count as settings not found. In
  // the last case the raw string leaves \t for the JSON parser, which makes it a tab; the id is
  // only white space and counts as no id.
  const Case cases[] = {
      {"", "Failed to initialize Orvix Ads. Settings file not found."},
      {R"({"kind": "SomethingElse", "androidGameId": "1"})",
       "Failed to initialize Orvix Ads. Settings file not found."},
      {R"({"kind": "OrvixAdsSettings", "androidGameId": {"nested": 1}})",
       "Failed to initialize Orvix Ads. Settings file not found."},
      {R"({"kind": "OrvixAdsSettings", "androidGameId": " \t "})",
       "Failed to initialize Orvix Ads. A valid game ID is required."},
  };
  for (const Case& c : cases) {
    SettingsFile(c.json);
    // Drops what the asset store has kept, so that the next Initialize reads this case's file.
    engine.assets().Clear();
    Log::Get().ClearCapture();
    OrvixAdsHelper::Initialize(engine);
    EXPECT_TRUE(Logged(LogLevel::Error, c.error)) << c.json;
    // Needed by the loop as well: if a failure left the initialising state on, the next case would
    // get the "already being initialized" warning in place of its own error.
    EXPECT_FALSE(OrvixAdsHelper::isInitializing(engine)) << c.json;
  }
  Seconds(1);
  EXPECT_FALSE(OrvixAdsHelper::isInitialized(engine));
}

TEST_F(OrvixAdsHelperTest, TestModeInAReleaseBuildWarnsAndStartsWithoutIt) {
  BuildInfo::Get().SetDevelopmentBuild(false);
  // The settings leave out enableTestMode, so the warning below shows that it counts as on when
  // absent. The spaces around the id must be trimmed before it reaches the network.
  SettingsFile(R"({"kind": "OrvixAdsSettings", "androidGameId": " 7654321 "})");
  OrvixAdsHelper::Initialize(engine);
  EXPECT_TRUE(Logged(LogLevel::Warning,
                     "Development Build must be enabled in Build Settings to "
                     "enable Test Mode for Orvix Ads."));
  EXPECT_EQ(network->gameId(), "7654321");
  EXPECT_FALSE(network->testMode());
}

// AdsFixture adds a network to every engine, so this test builds a bare one, and therefore
// silences and restores the stderr log itself.
TEST(OrvixAdsHelperWithoutNetworkTest, WithoutANetworkTheHelperSaysItIsNotSupported) {
  Log::Get().SetStderrEnabled(false);
  Log::Get().ClearCapture();
  Engine engine;
  engine.CreateEmptyScene("Bare");
  OrvixAdsHelper::Initialize(engine);
  EXPECT_TRUE(Log::Get().Contains("Orvix Ads is not supported on the current runtime platform."));
  EXPECT_FALSE(OrvixAdsHelper::isInitializing(engine));
  OrvixAdsHelper::ShowAd(engine, "");  // nothing to show with, nothing breaks
  Log::Get().SetStderrEnabled(true);
}

}  // namespace
}  // namespace sn::testing
