#include "platform/core/Version.h"

// Only this file is compiled with the version, so a new version rebuilds nothing else.
#ifndef SN_VERSION
#define SN_VERSION "unknown"
#endif

namespace sn {

const char* Version::Text() {
  return SN_VERSION;
}

}  // namespace sn
