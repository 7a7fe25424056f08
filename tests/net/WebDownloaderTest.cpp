// Downloads against a server on the loopback address: a whole body handed over on the main
// thread, and every fault of a server or network ending as a failure with nothing kept, while
// the frames go on.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "platform/net/UrlOpener.h"
#include "platform/net/WebDownloader.h"
#include "tests/net/LocalHttpServer.h"

namespace sn::testing {
namespace {

using Behaviour = LocalHttpServer::Behaviour;

// Pairs a fresh server with a fresh downloader for each test. Results are delivered from
// BeginFrame, so a test has to keep running frames to get one, which Fetch does for it.
class WebDownloaderTest : public ::testing::Test {
 protected:
  /// Runs frames (BeginFrame, a short sleep) until the download ends or 20 s have passed.
  std::optional<DownloadResult> Fetch(DownloadRequest request) {
    std::optional<DownloadResult> result;
    const std::thread::id mainThread = std::this_thread::get_id();
    // The callback runs inside BeginFrame on this same thread, so it can write the local result
    // without a lock, and the loop sees it at its next check.
    net.Start(std::move(request), [&](DownloadResult r) {
      EXPECT_EQ(std::this_thread::get_id(), mainThread);
      result = std::move(r);
    });
    frames = 0;
    // Far above the limits that Quick sets: a download that never ends gives an empty result and a
    // failed assertion, not a test that hangs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!result && std::chrono::steady_clock::now() < deadline) {
      net.BeginFrame();
      ++frames;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return result;
  }
  // Limits small enough to keep the faults quick to test. The cap of 1 MiB lies well above the
  // ordinary test bodies and well below the server's 50 MiB.
  DownloadRequest Quick(const std::string& url) {
    DownloadRequest r;
    r.url = url;
    r.connectTimeoutSeconds = 1;
    r.totalTimeoutSeconds = 1.5f;
    r.stallSeconds = 1;
    r.maxBytes = 1024 * 1024;
    return r;
  }

  // Declared before the downloader and so destroyed after it: the downloads are gone by the time
  // the server shuts down.
  LocalHttpServer server;
  WebDownloader net;
  int frames = 0;
};

TEST_F(WebDownloaderTest, AWholeBodyArrivesOnTheMainThreadAfterTheFrameOfItsStart) {
  server.Set(Behaviour::Serve, "picture bytes");
  std::optional<DownloadResult> result;
  net.Start(Quick(server.Url("/a.png?id=x&market=android")),
            [&](DownloadResult r) { result = std::move(r); });
  EXPECT_FALSE(result) << "never within Start";
  EXPECT_EQ(net.pendingCount(), 1u);
  // The first download may also write to `result` while these frames run, but the assignment comes
  // last, so the checks below are about /b.png. The first one is checked through the server's
  // request list.
  result = Fetch(Quick(server.Url("/b.png")));
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->ok) << result->error;
  EXPECT_EQ(std::string(result->bytes.begin(), result->bytes.end()), "picture bytes");
  EXPECT_EQ(result->httpStatus, 200);
  const auto seen = server.requests();
  EXPECT_NE(std::find(seen.begin(), seen.end(), "GET /a.png?id=x&market=android HTTP/1.1"),
            seen.end());
}

TEST_F(WebDownloaderTest, EveryServerFaultEndsAsAFailureWithNoBytesWhileFramesGoOn) {
  struct Case {
    const char* name;
    Behaviour behaviour;
    DownloadFailure failure;
  };
  // The refused case never reaches the server. Its behaviour is only a filler, and the name picks
  // the refusing address below.
  const Case cases[] = {
      {"refused", Behaviour::Serve, DownloadFailure::Network},
      {"never answers", Behaviour::Silent, DownloadFailure::Timeout},
      {"reset midway", Behaviour::ResetMidway, DownloadFailure::Network},
      {"truncated", Behaviour::Truncated, DownloadFailure::Network},
      {"50 MB announced", Behaviour::Huge, DownloadFailure::TooLarge},
      {"50 MB unannounced", Behaviour::HugeUnsized, DownloadFailure::TooLarge},
      {"a byte at a time", Behaviour::Drip, DownloadFailure::Timeout},
      {"not found", Behaviour::Status, DownloadFailure::HttpStatus},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The status is passed for all cases but only Behaviour::Status sends it. Dripping 4000 bytes
    // at 50 ms each would take 200 s, so that case runs into the total limit of 1.5 s although
    // bytes keep coming.
    server.Set(c.behaviour, std::string(4000, 'p'), 404);
    const std::string url = c.behaviour == Behaviour::Serve && std::string(c.name) == "refused"
                                ? LocalHttpServer::RefusingUrl("/x.png")
                                : server.Url("/x.png");
    const auto result = Fetch(Quick(url));
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->failure, c.failure) << result->error;
    EXPECT_TRUE(result->bytes.empty());
    // The same number as maxBytes in Quick. It matters most for the body without a length, where
    // the excess shows only as the bytes come in.
    EXPECT_LE(result->bytesHeld, 1024u * 1024u) << "never more than the cap in memory";
    EXPECT_FALSE(result->error.empty());
    EXPECT_GE(frames, 1);
  }
}

TEST_F(WebDownloaderTest, OnlyWebAddressesAreFetchedOrOpenedAndRedirectsAreBounded) {
  for (const char* url :
       {"", "file:///etc/passwd", "ftp://127.0.0.1/x", "http://a b/x", "gopher://127.0.0.1/"}) {
    // A bad address is reported through the callback like any other failure, so Fetch gets a
    // result here too.
    const auto result = Fetch(Quick(url));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->failure, DownloadFailure::BadAddress) << url;
  }
  EXPECT_TRUE(server.requests().empty());
  UrlOpener opener(false);
  EXPECT_FALSE(opener.Open("file:///etc/passwd"));
  EXPECT_FALSE(opener.Open("https://store.test/a b"));
  // The scheme is matched whatever its case, and the address is kept just as it was written. The
  // two refused ones leave no entry in the list.
  EXPECT_TRUE(opener.Open("HTTPS://store.test/app"));
  EXPECT_EQ(opener.openedUrls(), std::vector<std::string>{"HTTPS://store.test/app"});

  // The first address is a proper web one, so checking only what the caller passed would not be
  // enough: the redirect's target must not be fetched either.
  server.Set(Behaviour::Redirect, "file:///etc/passwd");
  auto result = Fetch(Quick(server.Url("/away")));
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->ok);
  EXPECT_TRUE(result->bytes.empty());

  server.Set(Behaviour::Redirect, server.Url("/loop"));
  // The list already holds the request for /away, so only the growth from here on is counted.
  const size_t before = server.requests().size();
  DownloadRequest loop = Quick(server.Url("/loop"));
  loop.maxRedirects = 2;
  result = Fetch(loop);
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->ok);
  EXPECT_EQ(server.requests().size() - before, 3u);  // the first ask and two redirects
}

TEST_F(WebDownloaderTest, ACancelledDownloadNeverCallsBackAndShutdownDoesNotWaitForTheServer) {
  server.Set(Behaviour::Silent);
  bool called = false;
  const DownloadTicket ticket =
      net.Start(Quick(server.Url("/slow")), [&](DownloadResult) { called = true; });
  net.Cancel(ticket);
  // Cancelling takes the download off the count at once, without waiting for a frame or for the
  // server.
  EXPECT_EQ(net.pendingCount(), 0u);
  // Half a second of frames gives a late result the chance to come through BeginFrame.
  for (int i = 0; i < 100; ++i) {
    net.BeginFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(called);

  // A downloader of its own, so that it can be destroyed in the middle of the test. With limits of
  // 100 s against a silent server, a destructor that waited for the download to end by itself
  // would hold the test up for that long.
  auto other = std::make_unique<WebDownloader>();
  DownloadRequest longWait = Quick(server.Url("/slow"));
  longWait.totalTimeoutSeconds = 100;
  longWait.stallSeconds = 100;
  other->Start(longWait, [&](DownloadResult) { called = true; });
  other.reset();  // cancels and joins its worker
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace sn::testing
