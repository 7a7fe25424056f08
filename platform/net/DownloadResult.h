#pragma once
// DownloadResult: how a download ended. `ok` only when the whole body arrived with a success
// status; otherwise `bytes` is empty (a partial body is never handed on) and `error` says why.

#include <cstdint>
#include <string>
#include <vector>

namespace sn {

enum class DownloadFailure {
  None,
  BadAddress,    ///< not an http(s) address, or too long
  Network,       ///< refused, reset, name not found, TLS failure, a body cut short
  Timeout,       ///< the connect, stall or total timeout fired
  TooLarge,      ///< the body went past maxBytes
  HttpStatus,    ///< the server answered with an error status
  Busy,          ///< too many downloads at once
  ShuttingDown,  ///< the downloader went away first
};

struct DownloadResult {
  bool ok = false;
  DownloadFailure failure = DownloadFailure::None;
  std::string url;
  long httpStatus = 0;
  std::vector<uint8_t> bytes;
  /// Body bytes held before the end, kept or not (never more than the request's cap).
  uint64_t bytesHeld = 0;
  std::string error;
};

}  // namespace sn
