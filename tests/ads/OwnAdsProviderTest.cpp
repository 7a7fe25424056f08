// The house ad on the ads test screen, against a server on the loopback address: a good picture
// downloaded, cached and shown for each orientation, shown at normal speed with sound over a
// paused game and closed by either control; every server fault leaving the game running and
// the cache with the old picture or nothing; the cache read and what an unusable file gives.

#include "ads/Logger.h"
#include "ads/OwnAdsProvider.h"
#include "platform/render/Texture.h"
#include "tests/ads/AdsSceneFixture.h"
#include "tests/net/LocalHttpServer.h"

namespace sn::testing {
namespace {

using Behaviour = LocalHttpServer::Behaviour;

// Runs the house ad end to end on the ads test screen. Each test chooses how the loopback server
// answers, launches the scene with the provider pointed at it, clicks the load control and checks
// the cache folder, the provider's state and the on-screen console. LaunchHouseAd has to come
// before LoadAndWait, because the clicks and frames act on the launched scene. The data folder
// outlives a launch, so a test that launches several times must clear or overwrite the cached
// files itself.
class OwnAdsProviderTest : public AdsSceneFixture {
 protected:
  static std::string Asset(const std::string& relative) {
    return FileText(std::filesystem::path(SN_SOURCE_DIR) / "assets" / relative);
  }
  /// The ads test screen with the house ad pointed at the local server.
  OwnAdsProvider& LaunchHouseAd(Vec2 screen = {1280, 720}) {
    Launch(screen);
    auto& provider = *Object("/House Ads").GetComponent<OwnAdsProvider>();
    provider.verticalImageURL = server.Url("/vertical.png?app=");
    provider.horizontalImageURL = server.Url("/horizontal.png?app=");
    provider.gameUrl = "https://store.test/app";
    // These limits are short so that a server that stays silent or drips bytes fails within the
    // test's wait. The size limit is 1,048,576 bytes, well below the 50 MB body of the oversized
    // case.
    provider.connectTimeout = 1;
    provider.downloadTimeout = 1.5f;
    provider.maxImageBytes = 1024 * 1024;
    Frames(2);
    return provider;
  }
  // Returns how many frames ran before no request was pending. That condition holds after a
  // success, after a failure and when nothing was requested at all, so callers must check the
  // outcome themselves.
  int LoadAndWait() {
    Click("/Canvas/Panel/Load House Ad");
    return FramesUntil([&] { return net->pendingCount() == 0; });
  }
  std::filesystem::path Cached(const char* file) const { return dataFolder / "Data" / file; }
  std::string Console() { return Object("/Canvas/Console").GetComponent<UiText>()->text; }

  LocalHttpServer server;
};

TEST_F(OwnAdsProviderTest, EachOrientationDownloadsCachesAndShowsItsOwnPicture) {
  struct Case {
    Vec2 screen;
    const char* picture;
    const char* path;
    const char* file;
    const char* image;
  };
  // The square screen settles the tie: 1000 is not wider than 1000, so it gets the vertical
  // picture.
  const Case cases[] = {
      {{1080, 1920}, "ui/house_ad_vertical.png", "/vertical.png", "verticalImage.png", "Vertical"},
      {{1920, 1080},
       "ui/house_ad_horizontal.png",
       "/horizontal.png",
       "horizontalImage.png",
       "Horizontal"},
      {{1000, 1000}, "ui/house_ad_vertical.png", "/vertical.png", "verticalImage.png", "Vertical"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The first and third cases use the same file name, so without this the third could pass on
    // the file the first one left.
    std::filesystem::remove_all(dataFolder / "Data");
    const std::string picture = Asset(c.picture);
    server.Set(Behaviour::Serve, picture);
    OwnAdsProvider& provider = LaunchHouseAd(c.screen);
    EXPECT_GE(LoadAndWait(), 1);

    // The configured address ends in "?app=" and the provider appends the rest, so
    // "/vertical.png?app=" is requested with the application identifier and then
    // "&market=android". Only the last request is compared, so earlier ones do not matter.
    EXPECT_EQ(server.requests().back(), std::string("GET ") + c.path +
                                            "?app=com.sevennotebooks.game&market=android HTTP/1.1");
    // The cached file must equal the served bytes exactly. Comparing inside EXPECT_TRUE keeps a
    // failure from printing the binary picture.
    EXPECT_TRUE(FileText(Cached(c.file)) == picture);
    EXPECT_TRUE(provider.imageReady);
    EXPECT_TRUE(provider.IsAdReady(AdType::interstitial));
    ASSERT_TRUE(provider.img);
    EXPECT_EQ(provider.img->name(), c.image);
    const auto& shown = provider.img->sprite.get();
    ASSERT_TRUE(shown);
    // A sprite being set is not enough, since it could still be the default picture.
    EXPECT_FALSE(shown->isDefaultPicture());
    EXPECT_TRUE(Console().find("Image downloaded!!!!!!!!!!!") != std::string::npos);

    Click("/Canvas/Panel/Show House Ad");
    EXPECT_TRUE(Object("/Ad Canvas").activeSelf());
    EXPECT_TRUE(provider.img->gameObject().activeInHierarchy());
    Click("/Ad Canvas/Close");
    EXPECT_FALSE(engine->Find("/Ad Canvas"));
  }
}

TEST_F(OwnAdsProviderTest, OverAPausedGameTheAdRunsAtNormalSpeedWithSoundThenPutsThemBack) {
  server.Set(Behaviour::Serve, Asset("ui/house_ad_horizontal.png"));
  OwnAdsProvider& provider = LaunchHouseAd();
  LoadAndWait();
  bool finished = false;
  int reports = 0;
  // All three values differ from what the ad uses (speed 1, volume 1, not paused), so the checks
  // after closing can only pass if each one was really put back.
  engine->time().SetTimeScale(0);
  audio->SetVolume(0.25f);
  audio->SetPaused(true);
  // The count is kept beside the flag because a second report with the same value would not show
  // in the flag alone.
  provider.ShowAd(AdType::interstitial, [&](bool done) {
    finished = done;
    ++reports;
  });
  EXPECT_TRUE(provider.isShowing());
  EXPECT_EQ(engine->time().timeScale(), 1.0f);
  EXPECT_EQ(audio->volume(), 1.0f);
  EXPECT_FALSE(audio->paused());

  // The store-page control closes the ad at once; the page opens 0.1 s of game time later,
  // so only once the game runs again.
  Click("/Ad Canvas/Get The Game");
  EXPECT_FALSE(provider.isShowing());
  // Leaving through the store-page control counts as a finished ad, so the callback gets true.
  EXPECT_TRUE(finished);
  EXPECT_EQ(engine->time().timeScale(), 0.0f);
  EXPECT_EQ(audio->volume(), 0.25f);
  EXPECT_TRUE(audio->paused());
  // At time scale 0 a second of frames adds no game time, so the 0.1 s delay has not passed and no
  // page opens.
  Seconds(1);
  EXPECT_TRUE(opener->openedUrls().empty());
  engine->time().SetTimeScale(1);
  Seconds(0.5f);
  ASSERT_EQ(opener->openedUrls().size(), 1u);
  EXPECT_EQ(opener->openedUrls()[0], "https://store.test/app");

  provider.Close();  // a second close changes nothing and reports nothing
  EXPECT_EQ(reports, 1);
  // The game has set its speed to 1 since the ad closed. Had the second close restored the saved
  // state again, the speed would be back at 0.
  EXPECT_EQ(engine->time().timeScale(), 1.0f);
}

// Each refused request must leave the ad closed and its callback uncalled. The three reasons are
// tried one at a time: no picture, the wrong ad type, and no chance.
TEST_F(OwnAdsProviderTest, OnlyAnInterstitialWithAChanceAndAPictureShows) {
  server.Set(Behaviour::Serve, Asset("ui/house_ad_vertical.png"));
  OwnAdsProvider& provider = LaunchHouseAd();
  bool called = false;
  provider.ShowAd(AdType::interstitial, [&](bool) { called = true; });  // no picture yet
  EXPECT_FALSE(provider.isShowing());
  LoadAndWait();
  EXPECT_FALSE(provider.IsAdReady(AdType::banner));
  // The picture is loaded by now, so only the ad type can be the reason for this refusal.
  provider.ShowAd(AdType::banner, [&](bool) { called = true; });
  // With a picture ready and the right type, a chance of 0 is the only thing left that can refuse.
  provider.chance = 0;
  EXPECT_FALSE(provider.IsAdReady(AdType::interstitial));
  provider.ShowAd(AdType::interstitial, [&](bool) { called = true; });
  EXPECT_FALSE(provider.isShowing());
  // The three requests share this flag, so a callback from any of them would fail here.
  EXPECT_FALSE(called);
}

TEST_F(OwnAdsProviderTest, AServerFaultLeavesTheGameRunningAndTheCacheWithTheOldPictureOrNothing) {
  struct Case {
    const char* name;
    Behaviour behaviour;
    // When set, the provider is pointed at an address that refuses connections, and the server's
    // own behaviour plays no part.
    bool refused;
  };
  const Case cases[] = {
      {"refused", Behaviour::Serve, true},
      {"never answers", Behaviour::Silent, false},
      {"reset midway", Behaviour::ResetMidway, false},
      {"truncated", Behaviour::Truncated, false},
      {"50 MB", Behaviour::Huge, false},
      {"a byte at a time", Behaviour::Drip, false},
      {"no picture", Behaviour::Serve, false},
  };
  // The default screen is wider than tall, so the horizontal cache file is the one at stake. The
  // server sends the vertical picture, which makes a wrongly replaced file easy to tell from the
  // old one.
  const std::string oldPicture = Asset("ui/house_ad_horizontal.png");
  const std::string newPicture = Asset("ui/house_ad_vertical.png");
  // Every fault runs twice, with and without an old picture: 2 times 7 cases gives 14 launches.
  for (const bool withOld : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (withOld ? " over a cached picture" : " on no cache"));
      std::filesystem::remove_all(dataFolder / "Data");
      if (withOld) WriteFile(Cached("horizontalImage.png"), oldPicture);
      // In the "no picture" case the transfer itself succeeds but the body is not an image, so the
      // provider has to reject it before it reaches the cache.
      server.Set(c.behaviour,
                 std::string(c.name) == "no picture" ? "<html>Not here</html>" : newPicture);
      OwnAdsProvider& provider = LaunchHouseAd();
      if (c.refused) provider.horizontalImageURL = LocalHttpServer::RefusingUrl("/h.png?app=");
      const int64_t before = engine->time().frameCount();

      const int frames = LoadAndWait();
      EXPECT_EQ(net->pendingCount(), 0u);
      if (!c.refused) {  // a refused connection can fail before the next frame
        EXPECT_GE(frames, 2) << "frames ran while the download was under way";
        EXPECT_GT(engine->time().frameCount(), before + 1);
      }
      EXPECT_TRUE(Console().find("[DownloadError] ") != std::string::npos) << Console();
      // This holds even with a good old picture on disk: with the scene's own update setting, a
      // failed download does not fall back to the cache.
      EXPECT_FALSE(provider.imageReady);
      if (withOld) {
        EXPECT_TRUE(FileText(Cached("horizontalImage.png")) == oldPicture);
      } else {
        EXPECT_FALSE(std::filesystem::exists(Cached("horizontalImage.png")));
      }
      // The temporary file beside the cached picture must be gone too, whichever way the download
      // failed.
      EXPECT_FALSE(std::filesystem::exists(Cached("horizontalImage.png.tmp")));
      Click("/Canvas/Panel/Show House Ad");
      EXPECT_FALSE(engine->Find("/Ad Canvas")) << "nothing to show";
    }
  }
}

TEST_F(OwnAdsProviderTest, WithoutUpdatesAGoodCacheIsShownAndAnUnusableOneIsFetchedAgain) {
  const std::string picture = Asset("ui/house_ad_horizontal.png");
  WriteFile(Cached("horizontalImage.png"), picture);
  server.Set(Behaviour::Serve, Asset("ui/house_ad_vertical.png"));
  OwnAdsProvider* provider = &LaunchHouseAd();
  // This has to be set before the load click, as it makes the provider try the cached file before
  // the server.
  provider->updateImage = false;
  LoadAndWait();
  EXPECT_TRUE(provider->imageReady);
  // No request reached the server, so the picture can only have come from the cache.
  EXPECT_TRUE(server.requests().empty());
  EXPECT_EQ(provider->imageURL, server.Url("/horizontal.png?app="));

  // A cached file that does not decode is never shown: the picture is fetched again and the
  // good download replaces it; when that fails too, there is no ad.
  for (const bool serverUp : {true, false}) {
    SCOPED_TRACE(serverUp ? "server up" : "server down");
    WriteFile(Cached("horizontalImage.png"), "PNG? no");
    // The failing server sends its 503 status with a good picture as the body. The cache check
    // below shows that such a body is not stored.
    server.Set(serverUp ? Behaviour::Serve : Behaviour::Status, picture, 503);
    // A new launch brings a new provider, so the pointer must be taken again.
    provider = &LaunchHouseAd();
    provider->updateImage = false;
    LoadAndWait();
    EXPECT_TRUE(Console().find("Cached picture unusable") != std::string::npos);
    EXPECT_EQ(provider->imageReady, serverUp);
    // When the second attempt fails as well, the unusable bytes stay in the cache as they were.
    EXPECT_TRUE(FileText(Cached("horizontalImage.png")) == (serverUp ? picture : "PNG? no"));
  }
}

TEST_F(OwnAdsProviderTest, TheOnScreenLogFindsItsConsoleAndKeepsOnlyItsLatestText) {
  Launch();
  Logger* logger = Logger::Instance(*engine);
  ASSERT_TRUE(logger);
  EXPECT_EQ(logger->name(), "Logger");
  EXPECT_EQ(Logger::Instance(*engine), logger);
  logger->Log("first");
  EXPECT_EQ(Console(), "first\n");
  // These lines come to 48,890 characters in total, which forces the log to drop its oldest text.
  for (int i = 0; i < 5000; ++i)
    logger->Log("line " + std::to_string(i));
  const std::string text = Console();
  EXPECT_LE(text.size(), Logger::kMaxChars);
  EXPECT_EQ(text.rfind("line 4999\n"), text.size() - 10);
  // Searching backwards from position 0 tests only the very start. It also shows that "first" has
  // been dropped.
  EXPECT_EQ(text.rfind("line ", 0), 0u) << "cut at a line start";

  engine->DestroyImmediate(Object("/Canvas/Console"));
  engine->DestroyImmediate(logger->gameObject());
  // The logger is asked for again because the object behind the earlier pointer has just been
  // destroyed.
  Logger::Instance(*engine)->Log("dropped");  // no console: nothing happens
}

}  // namespace
}  // namespace sn::testing
