// The interstitial path: AdsInitializer starts the network and loads the first interstitial;
// InterstitialAd shows, asks for the next ad and logs every callback, in every network mode.

#include "ads/AdsInitializer.h"
#include "ads/InterstitialAd.h"
#include "tests/ads/AdsFixture.h"

namespace sn::testing {
namespace {

class InterstitialAdTest : public AdsFixture {
 protected:
  // The mode has to be passed down here because AdsFixture builds the network in its own
  // constructor, before a test body could choose one.
  explicit InterstitialAdTest(TestAdMode mode = TestAdMode::Fill)
      : AdsFixture(QuickSettings(mode)) {}
  // Every call makes a new object in the scene, so a test that needs several interstitials gives
  // them different names to tell them apart.
  InterstitialAd& Interstitial(const std::string& name = "Ads") {
    return engine.CreateObject(name).AddComponent<InterstitialAd>();
  }
  AdsInitializer& Initializer() {
    return engine.CreateObject("Init").AddComponent<AdsInitializer>();
  }
};

// The interstitial is created before the initialiser, so it is there to be found when the network
// reports that it has started.
TEST_F(InterstitialAdTest, InitialisationLoadsTheFirstInterstitialAndAShowPlaysIt) {
  InterstitialAd& ad = Interstitial();
  Initializer();
  EXPECT_EQ(ad.adUnitId(), "Interstitial_Android");
  EXPECT_FALSE(Logged("Loading Ad: Interstitial_Android")) << "nothing loads at creation";
  // One second is four frames: 0.5 s for the start and 0.5 s for the load, just enough for both
  // callbacks.
  Seconds(1);
  EXPECT_EQ(network->gameId(), "5297470");
  EXPECT_FALSE(network->testMode());
  const int init = IndexOf("Orvix Ads initialization complete.");
  ASSERT_GE(init, 0);
  // The exact offsets from `init` demand three consecutive lines; a new log line between them
  // would fail the test.
  EXPECT_EQ(IndexOf("Loading Ad: Interstitial_Android"), init + 1);
  EXPECT_EQ(IndexOf("OnOrvixAdsAdLoaded"), init + 2);

  // With the capture emptied, positions 0 and 1 below belong to ShowAd alone. No frame has run
  // yet, so no callback can be among them.
  Log::Get().ClearCapture();
  ad.ShowAd();
  EXPECT_EQ(Log::Get().Captured().size(), 2u) << "the call itself only logs and asks";
  EXPECT_EQ(IndexOf("Showing Ad: Interstitial_Android"), 0);
  EXPECT_EQ(IndexOf("Loading Ad: Interstitial_Android"), 1);
  // The 2 s ad gets one extra frame to finish. The next load needs 0.5 s and so ends within the
  // same span, which is why exactly one loaded line is expected.
  Seconds(2.25f);
  EXPECT_TRUE(Logged("OnOrvixAdsShowStart"));
  EXPECT_TRUE(Logged("OnOrvixAdsShowComplete"));
  EXPECT_EQ(Count("OnOrvixAdsAdLoaded"), 1) << "the next ad is loaded";
  for (const LogLine& l : Log::Get().Captured())
    EXPECT_EQ(l.level, LogLevel::Info) << l.text;
}

TEST_F(InterstitialAdTest, AShowBeforeAnyLoadFailsAndLeavesALoadInPlace) {
  InterstitialAd& ad = Interstitial();
  // Starting the network directly, with no AdsInitializer, gives a network that is initialised but
  // has nothing loaded, which is the state this test needs.
  network->Initialize("1234567", true);
  Seconds(0.5f);
  ad.ShowAd();
  // This covers the refused show and the 0.5 s load that ShowAd asked for in the same call. The
  // refusal does not cancel that load, so the placement is ready for a later show.
  Seconds(0.5f);
  EXPECT_EQ(IndexOf("Showing Ad: Interstitial_Android"), 0);
  EXPECT_TRUE(
      Logged("Error showing Ad Unit Interstitial_Android: NOT_READY - Placement "
             "Interstitial_Android is not ready."));
  EXPECT_TRUE(Logged("OnOrvixAdsAdLoaded"));
  EXPECT_TRUE(network->loadedPlacements().count("Interstitial_Android"));
  EXPECT_FALSE(network->isShowing());
}

TEST_F(InterstitialAdTest, TwoShowsInOneFrameEachAskForAShowAndALoad) {
  InterstitialAd& ad = Interstitial();
  Initializer();
  Seconds(1);
  Log::Get().ClearCapture();
  // Both calls come before a frame runs, so the component itself does not filter the second one.
  // The network decides: the loaded ad starts for the first, and the second gets ALREADY_SHOWING
  // in the next frame.
  ad.ShowAd();
  ad.ShowAd();
  EXPECT_EQ(Count("Showing Ad: Interstitial_Android"), 2);
  EXPECT_EQ(Count("Loading Ad: Interstitial_Android"), 2);
  Frames(1);
  EXPECT_TRUE(Logged("OnOrvixAdsShowStart"));
  EXPECT_TRUE(
      Logged("Error showing Ad Unit Interstitial_Android: ALREADY_SHOWING - Another ad "
             "is showing."));
}

TEST_F(InterstitialAdTest, OnIPhoneTheIosGameIdAndUnitAreUsed) {
  // The platform is set before the components are created, and the fixture's destructor sets it
  // back for later tests.
  BuildInfo::Get().SetPlatform(RuntimePlatform::IPhonePlayer);
  InterstitialAd& ad = Interstitial();
  Initializer();
  Seconds(1);
  EXPECT_EQ(ad.adUnitId(), "Interstitial_iOS");
  EXPECT_EQ(network->gameId(), "5297471");
  EXPECT_TRUE(Logged("Loading Ad: Interstitial_iOS"));
}

TEST_F(InterstitialAdTest, WithoutAnInterstitialTheInitialisationLoadsNothing) {
  Initializer();
  // Twice the time needed for a start and a load, so a stray load would have finished and shown up
  // in loadedPlacements.
  Seconds(2);
  EXPECT_TRUE(Logged("Orvix Ads initialization complete."));
  EXPECT_TRUE(network->loadedPlacements().empty());
  EXPECT_EQ(InterstitialAd::FindFirst(engine), nullptr);
}

// The disabled and the inactive ones are created first, so a search that took the earliest object
// whatever its state would return the wrong one.
TEST_F(InterstitialAdTest, FindFirstSkipsDisabledAndInactiveInterstitials) {
  Interstitial("Off").SetEnabled(false);
  InterstitialAd& hidden = Interstitial("Hidden");
  hidden.gameObject().SetActive(false);
  InterstitialAd& live = Interstitial("Live");
  EXPECT_EQ(InterstitialAd::FindFirst(engine), &live);
}

// One network mode and the log texts it must produce; the test checks that each is present, not
// their order or level.
struct ModeCase {
  TestAdMode mode;
  std::vector<std::string> lines;  ///< logged after the initialisation and one ShowAd
};

class InterstitialAdModeTest : public InterstitialAdTest,
                               public ::testing::WithParamInterface<ModeCase> {
 protected:
  // GetParam is static and the framework sets the parameter before it constructs the test, so it
  // can be read here even though WithParamInterface is a later base.
  InterstitialAdModeTest() : InterstitialAdTest(GetParam().mode) {}
};

TEST_P(InterstitialAdModeTest, EachFailureModeLogsItsErrorLinesAndNothingStops) {
  InterstitialAd& ad = Interstitial();
  Initializer();
  // The first second lets the start and first load succeed or fail; the one after ShowAd does the
  // same for the show and the load it asks for.
  Seconds(1);
  ad.ShowAd();
  Seconds(1);
  for (const std::string& line : GetParam().lines)
    EXPECT_TRUE(Logged(line)) << line;
  EXPECT_FALSE(network->isShowing());
  EXPECT_FALSE(Logged("OnOrvixAdsShowStart"));
  // A failed show must not leave the game paused.
  EXPECT_EQ(engine.time().timeScale(), 1);
}

// InitFailure expects both a show and a load error because ShowAd asks for both even when the
// network did not start. NoFill and Offline differ only in the load error; either way the
// placement stays empty, so the show reports NOT_READY. ShowFailure is the one case whose load
// succeeds, and only playing the ad fails.
INSTANTIATE_TEST_SUITE_P(
    Modes, InterstitialAdModeTest,
    ::testing::Values(
        ModeCase{TestAdMode::InitFailure,
                 {"Orvix Ads Initialization Failed: INTERNAL_ERROR - The test network refused to "
                  "start (mode init-failure).",
                  "Error showing Ad Unit Interstitial_Android: NOT_INITIALIZED - The ad network "
                  "is not initialized.",
                  "Error loading Ad Unit: Interstitial_Android - INITIALIZE_FAILED - The ad "
                  "network is not initialized."}},
        ModeCase{TestAdMode::NoFill,
                 {"Orvix Ads initialization complete.",
                  "Error loading Ad Unit: Interstitial_Android - NO_FILL - No fill for placement "
                  "Interstitial_Android.",
                  "Error showing Ad Unit Interstitial_Android: NOT_READY - Placement "
                  "Interstitial_Android is not ready."}},
        ModeCase{TestAdMode::Offline,
                 {"Orvix Ads initialization complete.",
                  "Error loading Ad Unit: Interstitial_Android - NETWORK_ERROR - The device is "
                  "offline.",
                  "Error showing Ad Unit Interstitial_Android: NOT_READY - Placement "
                  "Interstitial_Android is not ready."}},
        ModeCase{TestAdMode::ShowFailure,
                 {"OnOrvixAdsAdLoaded",
                  "Error showing Ad Unit Interstitial_Android: VIDEO_PLAYER_ERROR - The test "
                  "creative could not be played."}}));

}  // namespace
}  // namespace sn::testing
