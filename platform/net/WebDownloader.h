#pragma once
// WebDownloader: HTTP(S) downloads that never hold up a frame. Each download runs on a worker
// thread of its own through libcurl; its result is handed to the caller's callback in
// BeginFrame, on the main thread, in the frame after it ended.
//
// Every download keeps its request's limits, themselves capped here: a connect timeout, a
// total timeout, a stall timeout (no byte for that long), a body size cap (checked against the
// announced length and again while bytes arrive, so memory stays bounded whatever the server
// sends), at most a few redirects and only to http(s), TLS peer and host verification always
// on, no content decoding (a small compressed body cannot inflate into a large one).
//
// A cancelled download never calls back. Destroying the service cancels what is running and
// waits for the workers, which notice within a fraction of a second.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/net/DownloadRequest.h"
#include "platform/net/DownloadResult.h"
#include "platform/scene/Service.h"

namespace sn {

/// Names one started download (0: none).
struct DownloadTicket {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class WebDownloader : public Service {
 public:
  using Callback = std::function<void(DownloadResult)>;

  static constexpr uint64_t kLargestBody = 64ull * 1024 * 1024;
  static constexpr float kLongestTimeout = 120;
  static constexpr int kMostRedirects = 10;
  static constexpr size_t kMostAtOnce = 8;

  WebDownloader();
  ~WebDownloader() override;
  WebDownloader(const WebDownloader&) = delete;
  WebDownloader& operator=(const WebDownloader&) = delete;

  /// Starts a download; `onDone` runs on the main thread when it ends (a refused start, such as
  /// a bad address, is reported in the next BeginFrame as well).
  DownloadTicket Start(DownloadRequest request, Callback onDone);
  /// Stops a download; its callback never runs.
  void Cancel(DownloadTicket ticket);
  /// Downloads started and not yet handed back (cancelled ones not counted).
  size_t pendingCount() const;

  void BeginFrame() override;

  /// One download's state, shared by the service and its worker thread.
  struct Job;

 private:
  std::vector<std::shared_ptr<Job>> jobs_;
  uint64_t nextId_ = 1;
};

}  // namespace sn
