// The ad triggers in the School as shipped: the scene starts the network and loads the
// interstitial; taking a notebook shows it over the math game, which goes on under the ad.

#include "ads/AdsTypes.h"
#include "ads/InterstitialAd.h"
#include "game/control/DataBase.h"
#include "game/mathgame/MathGameScript.h"
#include "game/player/PlayerScript.h"
#include "platform/adsdk/TestAdNetwork.h"
#include "platform/ui/UiSystem.h"
#include "tests/game/ChaseFixture.h"

namespace sn::testing {
namespace {

class SchoolAdsTest : public ChaseFixture {
 protected:
  void SetUp() override {
    RegisterAllTypes();
    RegisterAdsTypes(engine.types());
    engine.AddService(std::make_unique<DeviceInput>());
    engine.AddService(std::make_unique<UiSystem>(engine));
    network = &engine.AddService(std::make_unique<TestAdNetwork>(engine, TestAdNetworkSettings{}));
    ASSERT_TRUE(engine.LoadSceneFile("scenes/School.json", "School", 0)) << engine.lastLoadError();
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 50 + 0.5f)); }
  TestAdNetwork* network = nullptr;
};

TEST_F(SchoolAdsTest, OpeningANotebooksMathGameShowsTheInterstitialAndTheGamePlaysOn) {
  Seconds(1.1f);
  EXPECT_TRUE(Log::Get().Contains("Orvix Ads initialization complete."));
  EXPECT_TRUE(Log::Get().Contains("Loading Ad: Interstitial_Android"));
  EXPECT_TRUE(Log::Get().Contains("OnOrvixAdsAdLoaded"));
  DataBase* db = DataBase::instance.get();
  ASSERT_TRUE(db && db->player && db->mathGame && db->gameController);

  ASSERT_NE(FaceTheSouthernmostNotebook(*db->player), nullptr);
  Frames(5);
  Log::Get().ClearCapture();
  Tap("Action");
  EXPECT_TRUE(Log::Get().Contains("Showing Ad: Interstitial_Android"));
  ASSERT_TRUE(db->mathGame->gameObject().activeSelf());
  EXPECT_TRUE(network->isShowing());
  Frames(1);
  EXPECT_TRUE(Log::Get().Contains("OnOrvixAdsShowStart"));

  // Under the ad the math game runs as without one, and it is still open when the ad ends.
  Seconds(6);
  EXPECT_TRUE(Log::Get().Contains("OnOrvixAdsShowComplete"));
  EXPECT_FALSE(network->isShowing());
  EXPECT_TRUE(db->mathGame->gameObject().activeSelf());
  EXPECT_EQ(db->gameController->notebooks, 1);
}

TEST_F(SchoolAdsTest, TheAdRequestItselfLeavesTimeScaleAndAudioAlone) {
  Seconds(1.1f);
  AudioSystem* audio = engine.GetService<AudioSystem>();
  ASSERT_TRUE(audio);
  for (float scale : {0.0f, 1.0f}) {
    engine.time().SetTimeScale(scale);
    InterstitialAd* ad = InterstitialAd::FindFirst(engine);
    ASSERT_TRUE(ad);
    ad->ShowAd();
    EXPECT_EQ(engine.time().timeScale(), scale);
    EXPECT_EQ(audio->volume(), 1);
    EXPECT_FALSE(audio->paused());
    network->PressClose();
  }
}

}  // namespace
}  // namespace sn::testing
