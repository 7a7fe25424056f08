/*
 * Runs each accepted download on its own thread and passes its outcome back through a shared Job.
 * Start caps the limits and queues the job; Download performs the transfer, with libcurl calling
 * KeepBytes for body data and CheckCancel for progress, and sets done last. BeginFrame collects
 * done jobs, joins their threads and runs the callbacks. The job list has no lock because workers
 * touch only their own Job, so the service's methods belong on one thread.
 */
#include "platform/net/WebDownloader.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "platform/net/WebAddress.h"

namespace sn {

// Until done is set, tooLarge and result belong to the worker; afterwards the main thread may read
// them. cancel is the signal in the other direction, and dropped is never touched by the worker,
// so it needs no atomic.
struct WebDownloader::Job {
  uint64_t id = 0;
  DownloadRequest request;
  Callback onDone;
  std::thread worker;
  std::atomic<bool> cancel{false};
  std::atomic<bool> done{false};
  bool dropped = false;  // cancelled by the caller: the result is thrown away
  bool tooLarge = false;
  DownloadResult result;
};

namespace {

void InitCurlOnce() {
  // curl_global_init must come before other libcurl use, and call_once keeps a second downloader
  // from repeating it.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

long Millis(float seconds) {
  // NaN and infinity become 0 and are then raised to the 0.05 s floor, giving 50 ms. The floor
  // matters because libcurl reads a zero timeout as its default or as no limit.
  const float bounded =
      std::clamp(std::isfinite(seconds) ? seconds : 0.0f, 0.05f, WebDownloader::kLongestTimeout);
  return static_cast<long>(bounded * 1000);
}

DownloadRequest Bounded(DownloadRequest r) {
  r.maxBytes = std::min(r.maxBytes, WebDownloader::kLargestBody);
  r.maxRedirects = std::clamp(r.maxRedirects, 0, WebDownloader::kMostRedirects);
  return r;
}

size_t KeepBytes(char* data, size_t size, size_t count, void* user) {
  auto& job = *static_cast<WebDownloader::Job*>(user);
  const size_t n = size * count;
  std::vector<uint8_t>& bytes = job.result.bytes;
  // Checked before the insert, so the buffer never passes the cap; a body of exactly maxBytes
  // still fits.
  if (bytes.size() + n > job.request.maxBytes) {
    // libcurl reports the short return only as CURLE_WRITE_ERROR; this flag lets FailureOf tell an
    // oversized body from other write errors.
    job.tooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  bytes.insert(bytes.end(), data, data + n);
  job.result.bytesHeld = bytes.size();
  return n;
}

int CheckCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // A nonzero return makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK.
  return static_cast<WebDownloader::Job*>(user)->cancel.load() ? 1 : 0;
}

DownloadFailure FailureOf(CURLcode code, bool tooLarge) {
  switch (code) {
    case CURLE_OK:
      return DownloadFailure::None;
    case CURLE_OPERATION_TIMEDOUT:
      return DownloadFailure::Timeout;
    case CURLE_FILESIZE_EXCEEDED:
      return DownloadFailure::TooLarge;
    case CURLE_WRITE_ERROR:
      return tooLarge ? DownloadFailure::TooLarge : DownloadFailure::Network;
    case CURLE_HTTP_RETURNED_ERROR:
      return DownloadFailure::HttpStatus;
    case CURLE_ABORTED_BY_CALLBACK:
      return DownloadFailure::ShuttingDown;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      return DownloadFailure::BadAddress;
    default:
      return DownloadFailure::Network;
  }
}

struct CurlDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

void SetOptions(CURL* curl, WebDownloader::Job& job, char* errorText) {
  const DownloadRequest& r = job.request;
  curl_easy_setopt(curl, CURLOPT_URL, r.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // With 0 redirects a 302 is not followed and ends as CURLE_OK; Download then turns it into an
  // HttpStatus failure.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, r.maxRedirects > 0 ? 1L : 0L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(r.maxRedirects));
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, Millis(r.connectTimeoutSeconds));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, Millis(r.totalTimeoutSeconds));
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  // This option takes whole seconds: 10 s gives 10000 / 1000 = 10, while 0.5 s would give 0, which
  // switches the check off, hence the minimum of 1.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, std::max(1L, Millis(r.stallSeconds) / 1000));
  // Stops early when the announced length is too big; KeepBytes covers bodies that announce none.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBytes));
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // timeouts without signals, safe on threads
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "SevenNotebooks");
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &KeepBytes);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &job);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CheckCancel);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &job);
}

std::string ErrorText(CURLcode code, const char* detail, bool tooLarge, uint64_t maxBytes) {
  if (tooLarge || code == CURLE_FILESIZE_EXCEEDED)
    return "the body is larger than " + std::to_string(maxBytes) + " bytes";
  std::string text = curl_easy_strerror(code);
  if (detail[0] != '\0') text += std::string(" (") + detail + ")";
  return text;
}

// Runs on the worker thread: fills job.result, then marks the job done.
void Download(WebDownloader::Job& job) {
  DownloadResult& result = job.result;
  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  char detail[CURL_ERROR_SIZE] = {};
  // Stays in place if no handle could be created, so that case is reported as a Network failure.
  CURLcode code = CURLE_FAILED_INIT;
  if (curl) {
    SetOptions(curl.get(), job, detail);
    code = curl_easy_perform(curl.get());
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &result.httpStatus);
  }
  result.failure = FailureOf(code, job.tooLarge);
  // CURLOPT_FAILONERROR catches statuses from 400 up; this catches the rest outside 200-299.
  if (code == CURLE_OK && (result.httpStatus < 200 || result.httpStatus >= 300)) {
    result.failure = DownloadFailure::HttpStatus;
    detail[0] = '\0';
  }
  result.ok = result.failure == DownloadFailure::None;
  if (!result.ok) {
    result.error = code == CURLE_OK ? "the server answered " + std::to_string(result.httpStatus)
                                    : ErrorText(code, detail, job.tooLarge, job.request.maxBytes);
    // Swapping with an empty vector frees the memory, which clear() would keep; bytesHeld still
    // tells how much had arrived.
    std::vector<uint8_t>().swap(result.bytes);
  }
  // Must stay last: the store publishes the plain fields written above to the thread that sees
  // done as true.
  job.done.store(true);
}

}  // namespace

WebDownloader::WebDownloader() {
  InitCurlOnce();
}

WebDownloader::~WebDownloader() {
  // All jobs are told to stop before the first join, so the workers wind down together rather than
  // one after another. No callbacks run here.
  for (const auto& job : jobs_)
    job->cancel.store(true);
  for (const auto& job : jobs_) {
    if (job->worker.joinable()) job->worker.join();
  }
}

DownloadTicket WebDownloader::Start(DownloadRequest request, Callback onDone) {
  auto job = std::make_shared<Job>();
  job->id = nextId_++;
  job->request = Bounded(std::move(request));
  job->onDone = std::move(onDone);
  job->result.url = job->request.url;
  // The new job is not in the list yet, so with 8 running the ninth is refused. A cancelled job
  // keeps its slot until its worker ends.
  const size_t running = static_cast<size_t>(
      std::count_if(jobs_.begin(), jobs_.end(), [](const auto& j) { return !j->done.load(); }));
  if (!WebAddress::IsAllowed(job->request.url)) {
    job->result.failure = DownloadFailure::BadAddress;
    job->result.error = "not an http or https address";
    // Refused jobs have no thread; marking them done lets BeginFrame report them like finished
    // ones.
    job->done.store(true);
  } else if (running >= kMostAtOnce) {
    job->result.failure = DownloadFailure::Busy;
    job->result.error = "too many downloads at once";
    job->done.store(true);
  } else {
    // The lambda's own shared_ptr keeps the Job alive for as long as the worker uses it.
    job->worker = std::thread([j = job] { Download(*j); });
  }
  jobs_.push_back(job);
  return DownloadTicket{job->id};
}

void WebDownloader::Cancel(DownloadTicket ticket) {
  for (const auto& job : jobs_) {
    if (job->id != ticket.id) continue;
    // Works on a job that has already finished too, as long as BeginFrame has not collected it.
    // Ids start at 1, so an empty ticket matches nothing.
    job->dropped = true;
    job->cancel.store(true);
  }
}

size_t WebDownloader::pendingCount() const {
  return static_cast<size_t>(
      std::count_if(jobs_.begin(), jobs_.end(), [](const auto& j) { return !j->dropped; }));
}

void WebDownloader::BeginFrame() {
  std::vector<std::shared_ptr<Job>> finished;
  for (auto it = jobs_.begin(); it != jobs_.end();) {
    if (!(*it)->done.load()) {
      ++it;
      continue;
    }
    // The worker has nothing left to do after setting done, so this join barely waits; destroying
    // a joinable thread would terminate the program.
    if ((*it)->worker.joinable()) (*it)->worker.join();
    if (!(*it)->dropped) finished.push_back(*it);
    it = jobs_.erase(it);
  }
  // Callbacks run after the list is settled: one may start the next download.
  for (const auto& job : finished) {
    if (job->onDone) job->onDone(std::move(job->result));
  }
}

}  // namespace sn
