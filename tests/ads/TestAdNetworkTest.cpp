// The test ad network as an SDK: its settings file, the timing and order of its callbacks, its
// refusals, and the creative that covers the screen while an ad plays.

#include <optional>
#include <vector>

#include "platform/adsdk/TestAdOverlay.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "tests/ads/AdsFixture.h"

namespace sn::testing {
namespace {

/// Writes every callback it gets as one line.
class Recorder : public AdInitializationListener, public AdLoadListener, public AdShowListener {
 public:
  // All three listener kinds write to this one list, so tests can compare the order of callbacks
  // across kinds.
  std::vector<std::string> calls;
  void OnInitializationComplete() override { calls.push_back("init complete"); }
  void OnInitializationFailed(AdInitializationError e, const std::string& m) override {
    calls.push_back(std::string("init failed ") + AdErrorName(e) + " " + m);
  }
  void OnAdLoaded(const std::string& p) override { calls.push_back("loaded " + p); }
  // Load and show failures record only the error code and leave out the message. Only a failed
  // initialisation keeps its text.
  void OnAdFailedToLoad(const std::string& p, AdLoadError e, const std::string&) override {
    calls.push_back("load failed " + p + " " + AdErrorName(e));
  }
  void OnShowFailure(const std::string& p, AdShowError e, const std::string&) override {
    calls.push_back("show failed " + p + " " + AdErrorName(e));
  }
  void OnShowStart(const std::string& p) override { calls.push_back("start " + p); }
  void OnShowClick(const std::string& p) override { calls.push_back("click " + p); }
  void OnShowComplete(const std::string& p, AdShowCompletionState s) override {
    calls.push_back("complete " + p + " " + AdCompletionName(s));
  }
};

using Calls = std::vector<std::string>;

// Takes the network through initialising, loading and showing by stepping frames. The two helpers
// bring it to a known state and then empty the recorder, so a test sees only the callbacks of its
// own calls.
class TestAdNetworkTest : public AdsFixture {
 protected:
  void InitializeNow() {
    network->Initialize("1234567", true, &recorder);
    Seconds(0.5f);
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on and fails
    // at its own checks.
    ASSERT_TRUE(network->isInitialized());
    recorder.calls.clear();
  }
  void LoadNow(const std::string& placement) {
    network->Load(placement, &recorder);
    Seconds(0.5f);
    ASSERT_TRUE(network->loadedPlacements().count(placement));
    recorder.calls.clear();
  }
  // Gives null while the close control is not up, which tests use to check when it appears.
  GameObject* Close() const { return engine.Find(TestAdOverlay::kCloseName); }
  Recorder recorder;
};

TEST_F(TestAdNetworkTest, SettingsFileValuesAndTheirRefusals) {
  struct Case {
    const char* json;
    TestAdMode mode;
    float adSeconds;
    bool warns;
  };
  // A refused value falls back to its default, Fill or 5 seconds, and sets a warning. Text that is
  // broken or not an object gives the defaults throughout, so the last case does not keep its
  // show-failure mode.
  const Case cases[] = {
      {R"({"mode": "no-fill", "adSeconds": 8})", TestAdMode::NoFill, 8, false},
      {R"({"mode": "offline"})", TestAdMode::Offline, 5, false},
      {R"({"mode": "loud"})", TestAdMode::Fill, 5, true},
      {R"({"mode": 3, "adSeconds": -1})", TestAdMode::Fill, 5, true},
      {R"({"adSeconds": 1e30, "defaultPlacement": ""})", TestAdMode::Fill, 5, true},
      {R"([1, 2])", TestAdMode::Fill, 5, true},
      {R"({"mode": "show-failure", )", TestAdMode::Fill, 5, true},
  };
  for (const Case& c : cases) {
    // A fresh string for each case, so that a warning from one cannot count for the next.
    std::string warning;
    const TestAdNetworkSettings s = TestAdNetworkSettings::Parse(c.json, "ads.json", warning);
    EXPECT_EQ(s.mode, c.mode) << c.json;
    EXPECT_EQ(s.adSeconds, c.adSeconds) << c.json;
    EXPECT_EQ(!warning.empty(), c.warns) << c.json << ": " << warning;
  }
  std::string warning;
  const TestAdNetworkSettings shipped =
      TestAdNetworkSettings::Read(engine.assets().Resolve("settings/TestAdNetwork.json"), warning);
  EXPECT_EQ(warning, "");
  EXPECT_EQ(shipped.mode, TestAdMode::Fill);
  TestAdNetworkSettings::Read(engine.assets().Resolve("settings"), warning);
  EXPECT_NE(warning, "") << "a folder in the file's place";
}

TEST_F(TestAdNetworkTest, CallbacksComeLaterFromTheFrameLoopNeverInsideTheCall) {
  network->Initialize("1234567", true, &recorder);
  network->Load("a", &recorder);                    // asked while initialising: waits for it
  network->Initialize("1234567", true, &recorder);  // a second start only adds its listener
  EXPECT_EQ(recorder.calls, Calls{});
  // One frame is 0.25 s here, so the callbacks due at 0.5 s must still be missing after it.
  Frames(1);
  EXPECT_EQ(recorder.calls, Calls{});
  Frames(1);  // 0.5 s
  // The same listener was given to both starts, so it is told twice about a single initialisation.
  EXPECT_EQ(recorder.calls, (Calls{"init complete", "init complete"}));
  EXPECT_TRUE(network->isInitialized());
  EXPECT_EQ(network->gameId(), "1234567");
  EXPECT_TRUE(network->testMode());
  Seconds(0.5f);
  // The load asked for during initialisation finishes within 0.5 s after it.
  EXPECT_EQ(recorder.calls.back(), "loaded a");
  network->Initialize("1234567", true, &recorder);  // after completion: answered at once
  Frames(1);
  EXPECT_EQ(recorder.calls.back(), "init complete");
}

TEST_F(TestAdNetworkTest, RefusedLoadsAndShowsReportTheirErrorCodes) {
  network->Load("a", &recorder);
  // Show also has a form that takes a result function, and the cast selects the listener form.
  network->Show("a", static_cast<AdShowListener*>(&recorder));
  Seconds(0.25f);
  // The load was asked for first, but the refused show is reported before it.
  EXPECT_EQ(recorder.calls,
            (Calls{"show failed a NOT_INITIALIZED", "load failed a INITIALIZE_FAILED"}));
  InitializeNow();
  network->Load(" ", &recorder);
  network->Show("b", static_cast<AdShowListener*>(&recorder));
  Seconds(0.25f);
  // The placement is itself a space, so three spaces stand before the code: one separator on each
  // side and the name between them.
  EXPECT_EQ(recorder.calls, (Calls{"show failed b NOT_READY", "load failed   INVALID_ARGUMENT"}));
}

TEST_F(TestAdNetworkTest, ABlankGameIdFailsTheInitialisation) {
  network->Initialize("  ", false, &recorder);
  Seconds(0.25f);
  EXPECT_EQ(recorder.calls, Calls{"init failed INVALID_ARGUMENT The game id is blank."});
  EXPECT_FALSE(network->isInitialized());
}

TEST_F(TestAdNetworkTest, AListenerDestroyedBeforeItsCallbackIsNotCalled) {
  auto gone = std::make_unique<Recorder>();
  network->Initialize("1234567", true, gone.get());
  network->Load("a", gone.get());
  // Both callbacks are still pending here, so the network has to find out by itself that their
  // listener is gone.
  gone.reset();
  Seconds(2);  // would call into freed memory (the sanitizer build sees it)
  EXPECT_TRUE(network->isInitialized());
  // Losing the listener drops only the callback. The load itself still completes.
  EXPECT_TRUE(network->loadedPlacements().count("a"));
}

TEST_F(TestAdNetworkTest, AShownAdCoversTheScreenCountsDownAndEndsOnItsOwn) {
  InitializeNow();
  LoadNow("a");
  network->Show("a", static_cast<AdShowListener*>(&recorder));
  EXPECT_TRUE(network->isShowing());
  EXPECT_FALSE(network->loadedPlacements().count("a")) << "a show uses up its load";
  network->Show("a", static_cast<AdShowListener*>(&recorder));  // same frame: one at a time
  Frames(1);
  // The first show's start still comes first, although the second request was made before any
  // frame ran.
  EXPECT_EQ(recorder.calls, (Calls{"start a", "show failed a ALREADY_SHOWING"}));
  GameObject* root = engine.Find("TestAd");
  ASSERT_TRUE(root);
  EXPECT_EQ(&root->scene(), &engine.persistentScene()) << "a scene load leaves the ad up";
  EXPECT_EQ(engine.Find("TestAd/TestAdLabel")->GetComponent<UiText>()->text, "Test ad  (a)");
  EXPECT_FALSE(Close()) << "no close control in the first second";
  // With the frame already run this makes exactly 1 s, when the close control appears.
  Seconds(0.75f);  // 1 s shown
  ASSERT_TRUE(Close());
  // The quick settings give a 2 s ad, so 1 s is left on the countdown.
  EXPECT_EQ(engine.Find("TestAd/TestAdCountdown")->GetComponent<UiText>()->text, "1 s");
  Seconds(1);
  EXPECT_FALSE(network->isShowing());
  EXPECT_EQ(recorder.calls.back(), "complete a COMPLETED");
  // The overlay's objects are gone only after a further frame, so looking for them straight after
  // the end would be too early.
  Frames(1);
  EXPECT_FALSE(engine.Find("TestAd"));
}

TEST_F(TestAdNetworkTest, TheAdTakesThePointersMeantForItNotTheGameUnderIt) {
  InitializeNow();
  LoadNow("a");
  // A game button filling the screen under the ad.
  GameObject& hud = engine.CreateObject("HUD");
  hud.AddComponent<Canvas>();
  hud.AddComponent<UiRect>();
  hud.AddComponent<UiImage>();
  int gamePresses = 0;
  hud.AddComponent<UiButton>().onClick.AddListener([&] { ++gamePresses; });
  network->Show("a", static_cast<AdShowListener*>(&recorder));
  Frames(1);
  Click(*engine.Find("TestAd/TestAdCreative"));
  ClickAt({4, 4});  // the backdrop, beside the creative
  EXPECT_EQ(gamePresses, 0);
  // Only the creative reports a click. The press on the backdrop is swallowed and adds no
  // callback.
  EXPECT_EQ(recorder.calls, (Calls{"start a", "click a"}));
  // The clicks run frames of their own, which is what brings the ad to the 1 s mark here.
  ASSERT_TRUE(Close()) << "1 s shown: the close control is up";
  Click(*Close());
  EXPECT_FALSE(network->isShowing());
  EXPECT_EQ(recorder.calls.back(), "complete a SKIPPED");
  EXPECT_EQ(gamePresses, 0);
  // The ad's objects need this frame to go away before the game button can be clicked.
  Frames(1);
  Click(*engine.Find("HUD"));
  EXPECT_EQ(gamePresses, 1) << "the game takes pointers again once the ad is closed";
}

// While an ad shows, the cursor stays free and the game's requests are held back. Closing applies
// the last of them and does not simply restore the state from before the ad.
TEST_F(TestAdNetworkTest, TheCursorIsFreeWhileAnAdShowsAndTheGamesLastWishAppliesAfterIt) {
  InitializeNow();
  struct Case {
    const char* what;
    bool lockedBefore;
    bool lockedUnder;  // what the game asks for while the ad shows
  };
  const Case cases[] = {
      {"the game locks the cursor again under the ad", true, true},
      {"a menu loaded under the ad frees the cursor", true, false},
      {"the game locks the cursor as time runs again under the ad", false, true},
  };
  for (const Case& c : cases) {
    // Each show uses up its load, so every case needs a new one.
    LoadNow("a");
    input->SetCursorLocked(c.lockedBefore);
    input->SetCursorVisible(!c.lockedBefore);
    network->Show("a", static_cast<AdShowListener*>(&recorder));
    EXPECT_FALSE(input->cursorLocked()) << c.what;
    EXPECT_TRUE(input->cursorVisible()) << c.what;
    input->SetCursorLocked(c.lockedUnder);
    input->SetCursorVisible(!c.lockedUnder);
    Frames(1);
    EXPECT_FALSE(input->cursorLocked()) << c.what << ": the ad keeps it free";
    // No frame runs between the close and the checks, so the game's wish has to apply within the
    // close itself.
    network->PressClose();
    EXPECT_EQ(input->cursorLocked(), c.lockedUnder) << c.what;
    EXPECT_EQ(input->cursorVisible(), !c.lockedUnder) << c.what;
  }
}

// Same network and quick settings, except that the ad does not end by itself when its time is up.
class WindowedAdTest : public AdsFixture {
 protected:
  static TestAdNetworkSettings Windowed() {
    TestAdNetworkSettings s = QuickSettings();
    s.endsOnItsOwn = false;
    return s;
  }
  WindowedAdTest() : AdsFixture(Windowed()) {}
};

TEST_F(WindowedAdTest, InAWindowTheAdWaitsForItsCloseControlAndThenCompletes) {
  network->Initialize("1234567", true);
  Seconds(0.5f);
  std::optional<AdShowResult> result;
  // No load was made beforehand: this form fetches the ad itself, and an empty name becomes the
  // default placement "video".
  network->Show("", [&](AdShowResult r) { result = r; });  // auto-caching form, default placement
  EXPECT_EQ(engine.Find("TestAd/TestAdLabel")->GetComponent<UiText>()->text, "Test ad  (video)");
  // Well past the ad's 2 s, so only the missing automatic end can be keeping it open.
  Seconds(5);
  EXPECT_TRUE(network->isShowing());
  EXPECT_FALSE(result);
  Click(*engine.Find(TestAdOverlay::kCloseName));
  // Closing after the full length counts as finished, whereas closing early counts as skipped.
  EXPECT_EQ(result, AdShowResult::Finished);
}

}  // namespace
}  // namespace sn::testing
