/*
 * Turns the ad network's error and completion enums into fixed upper-case names, with one switch
 * per enum. The AdErrorName overloads are picked by the argument's enum type, so the same name can
 * come from different enums. The returned pointers refer to string literals, so callers may keep
 * them for the whole run and must not free them.
 */
#include "platform/adsdk/AdErrors.h"

namespace sn {

const char* AdErrorName(AdInitializationError error) {
  switch (error) {
    case AdInitializationError::InternalError:
      return "INTERNAL_ERROR";
    case AdInitializationError::InvalidArgument:
      return "INVALID_ARGUMENT";
    case AdInitializationError::NetworkError:
      return "NETWORK_ERROR";
    // Unknown leaves the switch and reaches the final return, as does a value that matches no
    // enumerator, so the result is never null.
    case AdInitializationError::Unknown:
      break;
  }
  return "UNKNOWN";
}

const char* AdErrorName(AdLoadError error) {
  switch (error) {
    case AdLoadError::InitializeFailed:
      return "INITIALIZE_FAILED";
    // Internal gives the same text as InternalError does in the other two error enums.
    case AdLoadError::Internal:
      return "INTERNAL_ERROR";
    case AdLoadError::InvalidArgument:
      return "INVALID_ARGUMENT";
    case AdLoadError::NoFill:
      return "NO_FILL";
    case AdLoadError::Timeout:
      return "TIMEOUT";
    case AdLoadError::NetworkError:
      return "NETWORK_ERROR";
    case AdLoadError::Unknown:
      break;
  }
  return "UNKNOWN";
}

const char* AdErrorName(AdShowError error) {
  switch (error) {
    case AdShowError::NotInitialized:
      return "NOT_INITIALIZED";
    case AdShowError::NotReady:
      return "NOT_READY";
    case AdShowError::VideoPlayerError:
      return "VIDEO_PLAYER_ERROR";
    case AdShowError::InvalidArgument:
      return "INVALID_ARGUMENT";
    case AdShowError::NoConnection:
      return "NO_CONNECTION";
    case AdShowError::AlreadyShowing:
      return "ALREADY_SHOWING";
    case AdShowError::InternalError:
      return "INTERNAL_ERROR";
    case AdShowError::Unknown:
      break;
  }
  return "UNKNOWN";
}

const char* AdCompletionName(AdShowCompletionState state) {
  switch (state) {
    case AdShowCompletionState::Skipped:
      return "SKIPPED";
    case AdShowCompletionState::Completed:
      return "COMPLETED";
    case AdShowCompletionState::Unknown:
      break;
  }
  return "UNKNOWN";
}

}  // namespace sn
