// The panel components: the timed loading panel and canvas switch (scaled time), the touch panel
// switch with its ad, the key-driven object switcher and the press counter's ads. Ads are
// counted by the interstitial component's "Showing Ad: " lines.

#include "ads/InterstitialAd.h"
#include "platform/core/Log.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/ui/UiTypes.h"
#include "screens/ButtonClickShowAds.h"
#include "screens/ButtonPressCounter.h"
#include "screens/CanvasSwitcher.h"
#include "screens/LoadingPanel.h"
#include "screens/ObjectSwitcher.h"
#include "screens/ScreenTypes.h"
#include "screens/SwitchController.h"
#include "screens/SwitchPanel.h"
#include "tests/ui/UiFixture.h"

namespace sn::testing {
namespace {

// Runs the panel components in a UI scene and judges them by two things: which objects are active
// and which lines the log captured. The log is shared by the whole process, so the fixture empties
// the capture before each test and turns stderr output back on afterwards.
class PanelsTest : public UiFixture {
 protected:
  PanelsTest() {
    Log::Get().SetStderrEnabled(false);
    Log::Get().ClearCapture();
  }
  ~PanelsTest() override { Log::Get().SetStderrEnabled(true); }

  // Counts the captured lines of exactly this level that start with the prefix. The capture is not
  // emptied by counting, so totals grow through a test, and the effect of one step shows only as a
  // difference.
  static size_t Count(std::string_view prefix, LogLevel level = LogLevel::Info) {
    size_t n = 0;
    for (const LogLine& l : Log::Get().Captured())
      n += l.level == level && l.text.starts_with(prefix);
    return n;
  }
  static size_t Ads() { return Count("Showing Ad: "); }
  void AddAdComponent() { engine.CreateObject("Ads").AddComponent<InterstitialAd>(); }
  // The tests pass 0.25 s, which a float holds exactly, so the sums reach whole seconds without
  // rounding and a delay ends on a predictable frame.
  void Frames(int n, float seconds) {
    for (int i = 0; i < n; ++i)
      engine.RunFrame(seconds);
  }
};

TEST_F(PanelsTest, LoadingPanelSwitchesOnceAtItsDelayOfScaledTime) {
  GameObject& loading = engine.CreateObject("Loading");
  GameObject& menu = engine.CreateObject("Menu");
  menu.SetActive(false);
  auto& panel = loading.AddComponent<LoadingPanel>();  // on the panel it hides, as placed
  EXPECT_EQ(panel.sec, 10);
  panel.objectToActivate = &menu;
  panel.objectToDeactivate = &loading;

  engine.time().SetTimeScale(0);
  // Fifty seconds of frames add nothing at scale 0, but the first of them starts the routine. That
  // is why exactly 40 frames, not 41, complete the 10 s once time runs.
  Frames(200, 0.25f);
  EXPECT_TRUE(loading.activeSelf()) << "frozen at time scale 0";
  engine.time().SetTimeScale(1);
  Frames(39, 0.25f);  // 9.75 s since the routine started
  EXPECT_TRUE(loading.activeSelf());
  EXPECT_FALSE(menu.activeSelf());
  Frames(1, 0.25f);  // 10 s
  EXPECT_FALSE(loading.activeSelf());
  EXPECT_TRUE(menu.activeSelf());
  loading.SetActive(true);
  // Twenty seconds is twice the delay, enough for a restarted routine to have hidden the panel
  // again.
  Frames(80, 0.25f);
  EXPECT_TRUE(loading.activeSelf()) << "the switch is not repeated";

  // A missing object skips only its own step.
  GameObject& cover = engine.CreateObject("Cover");
  auto& half = cover.AddComponent<LoadingPanel>();
  half.sec = 1;
  // objectToActivate is left null, so the routine has to pass over it and still hide the cover.
  half.objectToDeactivate = &cover;
  Frames(5, 0.25f);  // its first frame starts the routine, a quarter second in
  EXPECT_FALSE(cover.activeSelf());
}

TEST_F(PanelsTest, TheLoadingPanelTemplateCoversItsSceneForTwoSeconds) {
  // The types are registered before the template is used, since its components are created from
  // their registered types.
  RegisterUiTypes(engine.types());
  RegisterScreenTypes(engine.types());
  std::string error;
  const auto loading = engine.assets().Load<ObjectTemplate>("templates/LoadingPanel.json", error);
  ASSERT_TRUE(loading) << error;
  GameObject* cover = engine.Instantiate(*loading, {0, 0, 0}, Quat(1, 0, 0, 0));
  ASSERT_TRUE(cover);
  // The first frame starts the routine and the other seven add 1.75 s; the ninth frame below
  // completes the two seconds.
  Frames(8, 0.25f);
  EXPECT_TRUE(cover->activeSelf());
  Frames(1, 0.25f);
  EXPECT_FALSE(cover->activeSelf());
}

TEST_F(PanelsTest, CanvasSwitcherWaitsAFrameThenFiveSecondsOrReportsMissingCanvases) {
  GameObject& first = Box("First", canvasObject(), {0, 0, 10, 10});
  GameObject& second = Box("Second", canvasObject(), {0, 0, 10, 10});
  auto& c1 = first.AddComponent<Canvas>();
  auto& c2 = second.AddComponent<Canvas>();
  second.SetActive(false);
  auto& both = engine.CreateObject("Switcher").AddComponent<CanvasSwitcher>();
  both.canvas1 = &c1;
  both.canvas2 = &c2;
  // Has no second canvas, so it must report the error instead of switching.
  auto& lonely = engine.CreateObject("Lonely").AddComponent<CanvasSwitcher>();
  lonely.canvas1 = &c1;

  Frames(1, 0.25f);  // the routines start, then wait a frame before checking
  // The first of these frames ends the one-frame wait and starts the five seconds; the other 19
  // add 4.75 s.
  Frames(20, 0.25f);
  EXPECT_TRUE(first.activeSelf()) << "4.75 s after the one-frame wait, not yet";
  Frames(1, 0.25f);
  EXPECT_FALSE(first.activeSelf());
  EXPECT_TRUE(second.activeSelf());
  // Ten more seconds show that the missing canvas is reported once and not again on later frames
  // or when the delay would have ended.
  Frames(40, 0.25f);
  EXPECT_EQ(Count("Canvases not assigned in the inspector!", LogLevel::Error), 1u);
}

TEST_F(PanelsTest, SwitchPanelSwitchesOnPointerDownAndAsksForAnAdEachTime) {
  AddAdComponent();
  GameObject& menu = engine.CreateObject("Menu Panel");
  GameObject& game = engine.CreateObject("Game Panel");
  game.SetActive(false);
  GameObject& button = Box("Play", canvasObject(), {100, 100, 200, 80});
  auto& swap = button.AddComponent<SwitchPanel>();
  swap.objectToActivate = &game;
  swap.objectToDeactivate = &menu;
  Frame();

  // The finger goes down and is not lifted, so whatever has changed after this frame was caused by
  // the press alone.
  TouchDown(0, {200, 140});
  Frame();
  EXPECT_FALSE(menu.activeSelf());
  EXPECT_TRUE(game.activeSelf());
  EXPECT_EQ(Ads(), 1u);
  EXPECT_EQ(Count("Switch to game panel 1"), 1u);
  TouchUp(0, {200, 140});
  Frame();
  EXPECT_EQ(Ads(), 1u) << "a release does nothing";
  // The panels are already switched, so this second press changes neither of them, yet it still
  // logs its line and asks for another ad.
  Tap({200, 140});
  EXPECT_FALSE(menu.activeSelf()) << "no toggling back";
  EXPECT_TRUE(game.activeSelf());
  EXPECT_EQ(Ads(), 2u);
  EXPECT_EQ(Count("Switch to game panel 1"), 2u);
}

TEST_F(PanelsTest, PressCounterShowsAnAdOnTheFirstPressAndEveryEleventhAfter) {
  AddAdComponent();
  auto& counter = engine.CreateObject("Counter").AddComponent<ButtonPressCounter>();
  // The button is not given the counter here; it has to find it in the scene by itself.
  Box("Next", canvasObject(), {100, 100, 200, 80}).AddComponent<ButtonClickShowAds>();
  Frame();
  std::vector<int> adPresses;
  for (int press = 1; press <= 23; ++press) {
    const size_t before = Ads();
    Tap({200, 140});
    // Comparing the total before and after a single tap ties each ad to the press that showed it.
    if (Ads() > before) adPresses.push_back(press);
    if (press == 12) {
      // Presses 1 and 12 have each shown an ad by now. The count is read right after the second
      // one, when globalCounter has just gone back to 0.
      EXPECT_EQ(Count("ADS HERE"), 2u);
      EXPECT_EQ(counter.showAdsLimit, 25);
      EXPECT_EQ(counter.globalCounter, 0);
    }
  }
  // The gap is eleven presses: 1, 1 + 11 = 12, 12 + 11 = 23.
  EXPECT_EQ(adPresses, (std::vector<int>{1, 12, 23}));
  EXPECT_EQ(Count("Switch to game panel 1"), 23u);

  // A new scene starts a new count: its first press shows an ad again.
  engine.CreateEmptyScene("Again");
  auto& fresh = engine.CreateObject("Counter").AddComponent<ButtonPressCounter>();
  // Called directly, as this scene has no button to tap.
  fresh.ClickCounterMe();
  EXPECT_EQ(fresh.firststart, 1);
  EXPECT_EQ(Ads(), 3u) << "no ad component in this scene: the ad is skipped";
  // The line is logged even though no ad could be shown: three from the first scene and one from
  // this press, while the ad total stays at 3.
  EXPECT_EQ(Count("ADS HERE"), 4u);
}

TEST_F(PanelsTest, WithoutAnAdComponentOrCounterTheRestOfTheStepStillRuns) {
  GameObject& menu = engine.CreateObject("Menu Panel");
  GameObject& button = Box("Play", canvasObject(), {100, 100, 200, 80});
  button.AddComponent<SwitchPanel>().objectToDeactivate = &menu;  // nothing to activate
  Box("Count", canvasObject(), {400, 100, 200, 80}).AddComponent<ButtonClickShowAds>();
  Frame();
  Tap({200, 140});
  Tap({500, 140});
  EXPECT_FALSE(menu.activeSelf());
  EXPECT_EQ(Ads(), 0u);
  // Both buttons log the same line, one from each tap, although neither finds the component it
  // would call next.
  EXPECT_EQ(Count("Switch to game panel 1"), 2u);
  EXPECT_EQ(Count("ADS HERE"), 0u);
}

TEST_F(PanelsTest, SpaceSwitchesObjectsOnceAndMissingObjectsAreReported) {
  GameObject& on = engine.CreateObject("On");
  GameObject& off = engine.CreateObject("Off");
  on.SetActive(false);
  GameObject& holder = engine.CreateObject("Switcher");
  auto& switcher = holder.AddComponent<ObjectSwitcher>();
  switcher.objectToEnable = &on;
  switcher.objectToDisable = &off;
  auto& controller = holder.AddComponent<SwitchController>();
  // The controller's objectSwitcher was left unset above; it is filled in by the time this frame
  // ends.
  Frame();
  EXPECT_EQ(controller.objectSwitcher.get(), &switcher) << "taken from its own object";
  Frame();
  EXPECT_FALSE(on.activeSelf()) << "nothing before the key";
  // The second press must leave the same state as the first, which rules out a toggle.
  for (int i = 0; i < 2; ++i) {
    Key(KeyCode::Space);
    Frame();
    EXPECT_TRUE(on.activeSelf()) << "press " << i + 1;
    EXPECT_FALSE(off.activeSelf()) << "press " << i + 1;
  }

  switcher.objectToDisable = nullptr;
  // Put back to inactive so that a half-done switch, enabling one object while the other is
  // missing, would be seen.
  on.SetActive(false);
  Key(KeyCode::Space);
  Frame();
  EXPECT_FALSE(on.activeSelf()) << "nothing changes with an object missing";
  // One error in total also shows that the two complete switches before it reported nothing.
  EXPECT_EQ(Count("Please assign objects to enable and disable.", LogLevel::Error), 1u);
}

}  // namespace
}  // namespace sn::testing
