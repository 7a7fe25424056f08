// The rewarded button on the ads test screen: its outcomes through the ads singleton, its
// cooldown kept across a restart under the same key, a stored value that is no date, and the
// development build's reset. The wall clock is set by the tests.

#include <chrono>

#include "ads/ButtonExample.h"
#include "ads/OrvixAdsHelper.h"
#include "tests/ads/AdsSceneFixture.h"

namespace sn::testing {
namespace {

using namespace std::chrono_literals;

// Follows the rewarded button from the click to the reward and its cooldown. Each test launches
// the ads screen, brings the network's ad to some ending and reads the preferences, the log and
// the button's state. Two clocks are involved: Seconds and Frames drive the network and the ad,
// while a cooldown moves only when a test sets UtcClock. The button becomes usable only once that
// clock is later than the stored end, so tests step it on by a second after launching. The
// helper's static actions are cleared at the end because they would outlive the fixture.
class RewardedAdsTest : public AdsSceneFixture {
 protected:
  RewardedAdsTest() { UtcClock::Get().SetFixed(kStart); }
  ~RewardedAdsTest() override { OrvixAdsHelper::ClearActions(); }

  static constexpr UtcClock::TimePoint kStart{std::chrono::sys_days{2026y / 3 / 14} + 9h};

  ButtonExample& Button() {
    return *Object("/Canvas/Panel/Rewarded Button").GetComponent<ButtonExample>();
  }
  bool Interactable() {
    return Object("/Canvas/Panel/Rewarded Button").GetComponent<UiButton>()->interactable;
  }
  // Both objects are checked, so showing both or neither does not count as waiting.
  bool WaitingShown() {
    GameObject* waiting = engine->Find("/Canvas/Panel/Rewarded Button/Waiting");
    return waiting && !engine->Find("/Canvas/Panel/Rewarded Button/Ready");
  }
  /// Clicks the button and lets the network's ad end the way `outcome` says.
  void WatchAd(AdShowResult outcome) {
    Seconds(1);  // the network starts
    Click("/Canvas/Panel/Rewarded Button");
    // A failed show opens no ad, so there is nothing to close and only the failure callback is
    // waited for.
    if (outcome == AdShowResult::Failed) {
      Seconds(1);
      return;
    }
    // 2.5 s lets the ad count as watched, while 1.25 s is long enough for it to be closed but too
    // short for a reward.
    Seconds(outcome == AdShowResult::Finished ? 2.5f : 1.25f);
    network->PressClose();
    Frames(2);
  }
  // Only the start of the key. The button adds an instance identifier, so tests take the full key
  // from the button itself.
  static constexpr const char* kKey = "CooldownTimeRewarded Button";
};

TEST_F(RewardedAdsTest, OnlyAFinishedAdRewardsAndStartsTheStoredCooldown) {
  struct Case {
    AdShowResult outcome;
    TestAdMode mode;
    bool rewarded;
  };
  const Case cases[] = {
      {AdShowResult::Finished, TestAdMode::Fill, true},
      {AdShowResult::Skipped, TestAdMode::Fill, false},
      {AdShowResult::Failed, TestAdMode::ShowFailure, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    engine.reset();  // the last run's preferences are written; this run starts without them
    std::filesystem::remove(dataFolder / "preferences.json");
    UtcClock::Get().SetFixed(kStart);
    Log::Get().ClearCapture();
    Launch({1280, 720}, c.mode);
    Frames(1);
    const std::string key = Button().key();
    EXPECT_EQ(key.rfind(kKey, 0), 0u) << key;
    EXPECT_GT(key.size(), std::string(kKey).size()) << "the instance identifier follows";
    UtcClock::Get().SetFixed(kStart + 1s);
    Frames(1);
    EXPECT_TRUE(Interactable()) << "no stored cooldown: usable from the next second";

    WatchAd(c.outcome);
    EXPECT_EQ(Log::Get().Contains("The player has earned a reward!"), c.rewarded);
    EXPECT_EQ(Log::Get().Contains("Next ad is available in 300 seconds."), c.rewarded);
    EXPECT_EQ(prefs->HasKey(key), c.rewarded);
    EXPECT_EQ(Interactable(), !c.rewarded);
    EXPECT_EQ(WaitingShown(), c.rewarded);
    EXPECT_FALSE(OrvixAdsHelper::onFinished) << "the request's callback is used up";
    if (c.rewarded) {
      // The clock stood at 09:00:01 and the cooldown is 300 seconds, so the stored end is
      // 09:05:01. Watching the ad does not move this clock.
      EXPECT_EQ(prefs->GetString(key), "03/14/2026 09:05:01");
    }
  }
}

TEST_F(RewardedAdsTest, TheCooldownOutlivesARestartInAReleaseBuild) {
  // A development build resets a stored cooldown at launch, which would defeat this test.
  BuildInfo::Get().SetDevelopmentBuild(false);
  Launch();
  Frames(1);
  UtcClock::Get().SetFixed(kStart + 1s);
  WatchAd(AdShowResult::Finished);
  const std::string key = Button().key();
  ASSERT_TRUE(prefs->HasKey(key));
  ASSERT_TRUE(prefs->Save());

  // The next launch: the same object, the same key, the stored end honoured to the second.
  UtcClock::Get().SetFixed(kStart + 4min);
  Launch();
  Frames(1);
  EXPECT_EQ(Button().key(), key);
  EXPECT_FALSE(Interactable());
  EXPECT_TRUE(WaitingShown());
  // The stored end is 09:05:01, and the clock is now exactly there. The button opens at 09:05:02.
  UtcClock::Get().SetFixed(kStart + 5min + 1s);
  Frames(1);
  EXPECT_FALSE(Interactable()) << "the end itself is not yet after it";
  UtcClock::Get().SetFixed(kStart + 5min + 2s);
  Frames(1);
  EXPECT_TRUE(Interactable());
  EXPECT_FALSE(WaitingShown());
}

TEST_F(RewardedAdsTest, ADevelopmentBuildDropsACooldownFromAnEarlierRun) {
  Launch();
  Frames(1);
  const std::string key = Button().key();
  // Left alone, this value would keep the button closed until 09:02:00.
  prefs->SetString(key, UtcClock::Format(kStart + 2min));
  ASSERT_TRUE(prefs->Save());
  Launch();
  Frames(1);
  EXPECT_TRUE(Log::Get().Contains("Cooldown time reset for: Rewarded Button"));
  // The reset writes the current time instead of removing the key, so the button is usable one
  // second later.
  EXPECT_EQ(prefs->GetString(key), UtcClock::Format(kStart));
  UtcClock::Get().SetFixed(kStart + 1s);
  Frames(1);
  EXPECT_TRUE(Interactable());
}

TEST_F(RewardedAdsTest, AStoredValueThatIsNoDateCountsAsNoCooldownWithAWarning) {
  // In a development build the launch reset could replace the stored text before it was judged.
  BuildInfo::Get().SetDevelopmentBuild(false);
  Launch();
  Frames(1);
  const std::string key = Button().key();
  // The format is strict: it refuses a month 13, a 30 February, an hour 24, anything after the
  // seconds, a sign, and a tab in place of the space.
  for (const char* stored : {"", "soon", "13/01/2026 10:00:00", "02/30/2026 10:00:00",
                             "03/14/2026 24:00:00", "03/14/2026 10:00:00Z", "03/14/2026 10:00:00 ",
                             "+3/14/2026 10:00:00", "03/14/2026\t10:00:00"}) {
    SCOPED_TRACE(stored);
    Log::Get().ClearCapture();
    prefs->SetString(key, stored);
    ASSERT_TRUE(prefs->Save());
    Launch();
    UtcClock::Get().SetFixed(kStart + 1s);
    Frames(1);
    EXPECT_TRUE(Interactable());
    const auto& lines = Log::Get().Captured();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const LogLine& l) {
      return l.level == LogLevel::Warning &&
             l.text.find("is not a date and time") != std::string::npos;
    }));
    // The next launch must start at the same time as this one did.
    UtcClock::Get().SetFixed(kStart);
  }
  // Formatting and parsing must agree to the second: 09:00:59 comes back as 09:00:59.
  EXPECT_EQ(UtcClock::Parse(UtcClock::Format(kStart + 59s)), kStart + 59s);
}

TEST_F(RewardedAdsTest, TwoButtonsKeepTheirOwnCooldowns) {
  Launch();
  auto& other = engine->CreateObject("Other Button");
  other.AddComponent<UiButton>();
  auto& second = other.AddComponent<ButtonExample>();
  Frames(1);
  // The identifier in the key keeps the two apart, so one cooldown cannot overwrite the other.
  EXPECT_NE(second.key(), Button().key());
  UtcClock::Get().SetFixed(kStart + 1s);
  // Calling the callback directly starts the cooldown without playing an ad.
  Button().OnFinished();
  Frames(1);
  EXPECT_TRUE(prefs->HasKey(Button().key()));
  EXPECT_FALSE(prefs->HasKey(second.key()));
  EXPECT_FALSE(Interactable());
  EXPECT_TRUE(other.GetComponent<UiButton>()->interactable);

  second.cooldownTime = 0;  // no cooldown: nothing stored, nothing said
  Log::Get().ClearCapture();
  second.OnFinished();
  EXPECT_FALSE(prefs->HasKey(second.key()));
  EXPECT_FALSE(Log::Get().Contains("Next ad is available in 0 seconds."));
}

}  // namespace
}  // namespace sn::testing
