#pragma once
// The ad network's error codes, completion states and show results, with their names as the
// network writes them ("NO_FILL", "COMPLETED", ...).

namespace sn {

enum class AdInitializationError { Unknown, InternalError, InvalidArgument, NetworkError };
enum class AdLoadError {
  Unknown,
  InitializeFailed,
  Internal,
  InvalidArgument,
  NoFill,
  Timeout,
  NetworkError
};
enum class AdShowError {
  Unknown,
  NotInitialized,
  NotReady,
  VideoPlayerError,
  InvalidArgument,
  NoConnection,
  AlreadyShowing,
  InternalError
};
enum class AdShowCompletionState { Skipped, Completed, Unknown };
/// The outcome reported to a show made with a result callback.
enum class AdShowResult { Failed = 0, Skipped = 1, Finished = 2 };

const char* AdErrorName(AdInitializationError error);
const char* AdErrorName(AdLoadError error);
const char* AdErrorName(AdShowError error);
const char* AdCompletionName(AdShowCompletionState state);

}  // namespace sn
