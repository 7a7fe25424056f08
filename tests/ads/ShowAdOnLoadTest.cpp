// ShowAdOnLoad: an ad as soon as the network is ready after the scene loads, its zone names, and
// its strict initialisation timeout.

#include "ads/OrvixAdsHelper.h"
#include "ads/ShowAdOnLoad.h"
#include "platform/ui/UiText.h"
#include "tests/ads/AdsFixture.h"

namespace sn::testing {
namespace {

// Checks the component that polls the network after a scene loads, shows an ad once one is ready
// and gives up after a time limit. Tests add it with OnLoad, set its fields before the first
// frame, then step time and read the log and the ad's label. The helper's static actions are
// cleared first so that none carries over from an earlier test.
class ShowAdOnLoadTest : public AdsFixture {
 protected:
  ShowAdOnLoadTest() { OrvixAdsHelper::ClearActions(); }
  ShowAdOnLoad& OnLoad(const std::string& zone) {
    auto& c = engine.CreateObject("OnLoad").AddComponent<ShowAdOnLoad>();
    c.zoneId = zone;
    return c;
  }
  std::string ShownLabel() const {
    const GameObject* label = engine.Find("TestAd/TestAdLabel");
    return label ? label->GetComponent<UiText>()->text : "";
  }
};

TEST_F(ShowAdOnLoadTest, ZoneNamesInTheMessagesAndThePlacementShown) {
  struct Case {
    const char* zone;
    const char* named;
    const char* shown;
  };
  // A zone of three spaces is printed as it stands, yet like the empty one it shows the default
  // placement.
  const Case cases[] = {
      {"", "the default ad placement zone", "Test ad  (video)"},
      {"   ", "   ", "Test ad  (video)"},
      {"rewardedVideo", "rewardedVideo", "Test ad  (rewardedVideo)"},
  };
  network->Initialize("1234567", true);
  Seconds(0.5f);
  for (const Case& c : cases) {
    Log::Get().ClearCapture();
    engine.CreateEmptyScene("Next");
    OnLoad(c.zone);
    Frames(1);
    // The capture was just cleared, so indexes 0 and 1 fix both the order and that nothing was
    // logged before.
    EXPECT_EQ(IndexOf("Orvix Ads has finished initializing. Waiting for ads to be ready..."), 0);
    EXPECT_EQ(
        IndexOf(std::string("Ads for ") + c.named + " are available and ready. Showing ad now..."),
        1)
        << c.zone;
    EXPECT_EQ(ShownLabel(), c.shown);
    network->PressClose();
  }
}

TEST_F(ShowAdOnLoadTest, ItGivesUpOnlyWhenStrictlyMoreThanTheTimeoutHasPassed) {
  ShowAdOnLoad& onLoad = OnLoad("");
  onLoad.initTimeout = 1;
  const std::string gaveUp =
      "Orvix Ads failed to initialize in a timely manner. An ad for the default ad placement "
      "zone will not be shown on load.";
  Frames(1);   // checks at 0 s, then every 0.5 s
  Seconds(1);  // the check at 1.0 s: exactly the timeout, not more
  EXPECT_FALSE(Logged(gaveUp));
  // The next check falls at 1.5 s, the first one past the 1 s limit.
  Seconds(0.5f);
  EXPECT_TRUE(Logged(LogLevel::Warning, gaveUp));
  network->Initialize("1234567", true);
  Seconds(2);
  EXPECT_FALSE(network->isShowing()) << "given up for good";
}

TEST_F(ShowAdOnLoadTest, WithoutTimeoutsItWaitsAsLongAsTheSceneLasts) {
  ShowAdOnLoad& onLoad = OnLoad("");
  onLoad.enableTimeouts = false;
  onLoad.yieldTime = 0;  // a damaged interval checks once a frame
  Seconds(100);
  EXPECT_FALSE(Logged("Orvix Ads has finished initializing. Waiting for ads to be ready..."));
  network->Initialize("1234567", true);
  Seconds(0.75f);
  EXPECT_TRUE(network->isShowing());
  // The recorded start is when initialisation was noticed, not when the scene loaded: 100 s of
  // waiting plus the network's 0.5 s.
  EXPECT_FLOAT_EQ(onLoad.startTime(), 100.5f);
}

}  // namespace
}  // namespace sn::testing
