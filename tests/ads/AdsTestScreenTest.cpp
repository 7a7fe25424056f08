// The ads test screen as a player meets it: reached from the menu in a development build only,
// its two lists, its way back, and the timed interstitials behind their loading panel.

#include "ads/ControlScript.h"
#include "ads/InGameManualAds.h"
#include "platform/ui/UiDropdown.h"
#include "tests/ads/AdsSceneFixture.h"

namespace sn::testing {
namespace {

class AdsTestScreenTest : public AdsSceneFixture {
 protected:
  // `name` is a direct child of the panel, such as "Ad Type"; it must exist and carry a
  // UiDropdown, because the result is dereferenced.
  UiDropdown& List(const char* name) {
    return *Object(std::string("/Canvas/Panel/") + name).GetComponent<UiDropdown>();
  }
  // Up means only that Find returns an object at this root path; its position and look are not
  // checked.
  bool PanelUp() { return engine->Find("/Loading Ads Panel") != nullptr; }
};

TEST_F(AdsTestScreenTest, TheMenuLeadsThereOnlyInADevelopmentBuild) {
  // The fixture turns the development flag on, so the release case has to turn it off before
  // Launch loads the menu. The lookup follows with no frame run, so the button must already be
  // absent by then.
  BuildInfo::Get().SetDevelopmentBuild(false);
  Launch({1280, 720}, TestAdMode::Fill, "MainMenu");
  EXPECT_FALSE(engine->Find("/Canvas/Ads Test Button"));

  BuildInfo::Get().SetDevelopmentBuild(true);
  Launch({1280, 720}, TestAdMode::Fill, "MainMenu");
  Frames(1);
  Click("/Canvas/Ads Test Button");
  // Click has already run two frames; this one leaves time for the requested scene change before
  // the active scene is read.
  Frames(1);
  EXPECT_EQ(engine->activeScene()->name(), "AdsTest");
}

TEST_F(AdsTestScreenTest, ItRestoresTheTimeScaleListsKindsAndProvidersAndLeadsBack) {
  Launch();
  // The zero scale is set before the first frame, so that frame must both log the old value and
  // put the scale back to 1.
  engine->time().SetTimeScale(0);  // as after leaving a paused game
  Frames(1);
  EXPECT_TRUE(Log::Get().Contains("Time scale 0"));
  EXPECT_EQ(engine->time().timeScale(), 1.0f);
  EXPECT_EQ(
      List("Ad Type").options,
      (std::vector<std::string>{"banner", "interstitial", "skipablevideo", "unskipablevideo"}));
  EXPECT_EQ(List("Ads Provider").options,
            (std::vector<std::string>{"House Ads", "Network Ads", "All"}));
  // Index 2 is the last of the three providers, "All".
  EXPECT_EQ(List("Ads Provider").value(), 2);

  // No frame runs between SetValue and the check, so the change must be logged within the call.
  // The number at the end of the line is the chosen index: 0 for "House Ads", and 3 below for
  // "unskipablevideo".
  List("Ads Provider").SetValue(0);
  EXPECT_TRUE(Log::Get().Contains("AdsProvider selected Label (UiText) 0"));
  List("Ad Type").SetValue(3);
  EXPECT_TRUE(Log::Get().Contains("AdType selected Label (UiText) 3"));

  Click("/Canvas/Panel/Start Network");
  EXPECT_NE(Object("/Canvas/Console").GetComponent<UiText>()->text.find("Orvix inited"),
            std::string::npos);

  Click("/Canvas/Panel/Back");
  Frames(1);
  EXPECT_EQ(engine->activeScene()->name(), "MainMenu");
}

TEST_F(AdsTestScreenTest, ItsControlsAndTextsNeitherTouchNorLeaveTheScreenAtCommonSizes) {
  // Grows a rectangle on all four sides so that bare contact shows up as overlap. With by = 1, a
  // span from 10 to 30 becomes 9 to 31, and a neighbour starting at 30 then overlaps it by 1.
  const auto grown = [](ScreenRect r, float by) {
    return ScreenRect{r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
  };
  // The sizes cover three aspect ratios, 16:9, 4:3 and 19.5:9, and each one gets a new engine
  // through Launch.
  for (const Vec2 screen : {Vec2{1280, 720}, Vec2{1024, 768}, Vec2{2340, 1080}}) {
    const std::string shown = std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
    Launch(screen);
    Frames(1);
    // Each part of the panel (the list titles sit above their lists), and the log below it.
    std::vector<const GameObject*> parts;
    for (const Transform* child : Object("/Canvas/Panel").transform().children()) {
      parts.push_back(&child->gameObject());
      if (const Transform* title = child->Find("Title")) parts.push_back(&title->gameObject());
    }
    parts.push_back(&Object("/Canvas/Console"));
    const ScreenRect panel = Object("/Canvas/Panel").GetComponent<UiRect>()->screenRect();
    // Half a pixel of slack on every edge keeps rounding in the layout from failing the test.
    const auto onScreen = [&](ScreenRect r) {
      return r.x >= -0.5f && r.y >= -0.5f && r.xMax() <= screen.x + 0.5f &&
             r.yMax() <= screen.y + 0.5f;
    };
    EXPECT_TRUE(onScreen(panel)) << shown;
    const ScreenRect log = Object("/Canvas/Console").GetComponent<UiRect>()->screenRect();
    EXPECT_EQ(panel.Intersect(log).height, 0) << shown << ": the panel covers the log";
    for (size_t i = 0; i < parts.size(); ++i) {
      const ScreenRect a = parts[i]->GetComponent<UiRect>()->screenRect();
      EXPECT_TRUE(onScreen(a)) << shown << ": " << parts[i]->name();
      // Starting at i + 1 compares each pair once and no part with itself. Growing only `a` is
      // enough, since the gap between two rectangles is the same from either side.
      for (size_t j = i + 1; j < parts.size(); ++j) {
        const ScreenRect b = parts[j]->GetComponent<UiRect>()->screenRect();
        const ScreenRect overlap = grown(a, 1).Intersect(b);
        EXPECT_TRUE(overlap.width == 0 || overlap.height == 0)
            << shown << ": " << parts[i]->name() << " touches " << parts[j]->name();
      }
    }
  }
}

// The times are whole numbers of quarter-second frames: 21 + 38 frames reach 14.75 s, and one more
// reaches 15 s. The checks sit one frame before and on each boundary, so a change to kFrame or to
// any step moves them all.
TEST_F(AdsTestScreenTest, TimedInterstitialsCome15SecondsInThenEvery30BehindAPanel) {
  Launch();
  const auto& ads = *Object("/Timed Ads").GetComponent<InGameManualAds>();
  Seconds(5.25f);
  EXPECT_TRUE(ads.adsLoaded);
  Seconds(9.5f);  // 14.75 s in
  EXPECT_FALSE(PanelUp());
  EXPECT_EQ(Log::Get().Captured().end(),
            std::find_if(Log::Get().Captured().begin(), Log::Get().Captured().end(),
                         [](const LogLine& l) { return l.text == "SHOW PANELLL"; }));
  Seconds(0.25f);  // 15 s
  EXPECT_TRUE(PanelUp());
  const auto& lines = Log::Get().Captured();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const LogLine& l) {
    return l.level == LogLevel::Error && l.text == "SHOW PANELLL";
  }));
  // The panel goes up alone; the ad request must wait until the panel has been up for 3 s, from 15
  // s to 18 s.
  EXPECT_FALSE(Log::Get().Contains("Showing Ad: Interstitial_Android"));
  Seconds(2.75f);
  EXPECT_TRUE(PanelUp());
  Seconds(0.25f);  // 18 s: the panel goes and the ad is asked for
  EXPECT_FALSE(PanelUp());
  EXPECT_TRUE(Log::Get().Contains("Showing Ad: Interstitial_Android"));
  // Showing uses up the loaded ad, so the flag drops in the same frame.
  EXPECT_FALSE(ads.adsLoaded);

  // Paused, nothing moves.
  engine->time().SetTimeScale(0);
  // These 240 frames would run past the 45 s mark if they counted, so the timer has to follow
  // scaled time.
  Seconds(60);
  EXPECT_FALSE(PanelUp());
  engine->time().SetTimeScale(1);

  // Without this the first ad's "Showing Ad" line would satisfy the last check of the test.
  Log::Get().ClearCapture();
  Seconds(26.75f);  // 44.75 s of game time
  EXPECT_FALSE(PanelUp());
  // The count goes on from 18 s: 18 + 26.75 + 0.25 = 45. The interval is thus measured from one
  // panel going up to the next, not from the ad at 18 s.
  Seconds(0.25f);  // 45 s: 30 s after the first panel went up
  EXPECT_TRUE(PanelUp());
  Seconds(3);
  EXPECT_FALSE(PanelUp());
  EXPECT_TRUE(Log::Get().Contains("Showing Ad: Interstitial_Android"));
}

}  // namespace
}  // namespace sn::testing
