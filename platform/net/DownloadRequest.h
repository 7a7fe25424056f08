#pragma once
// DownloadRequest: one address to fetch and the limits the fetch must keep. Every limit has a
// bound the downloader enforces whatever the caller asks (WebDownloader::kLargestBody and the
// longest timeouts), so a setting read from a file cannot make a download unbounded.

#include <cstdint>
#include <string>

namespace sn {

struct DownloadRequest {
  std::string url;                      ///< http:// or https:// only
  float connectTimeoutSeconds = 10;     ///< to have a connection
  float totalTimeoutSeconds = 30;       ///< for the whole download, redirects included
  float stallSeconds = 10;              ///< no byte at all for this long ends the download
  uint64_t maxBytes = 4 * 1024 * 1024;  ///< a longer body is cut off and the download fails
  int maxRedirects = 3;
};

}  // namespace sn
