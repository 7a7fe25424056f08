/*
 * Builds the one instance on the first Get, its development flag taken from the macro.
 */
#include "platform/core/BuildInfo.h"

#ifndef SN_DEVELOPMENT_BUILD
#define SN_DEVELOPMENT_BUILD 1
#endif

namespace sn {

BuildInfo::BuildInfo() : developmentBuild_(SN_DEVELOPMENT_BUILD != 0) {}

BuildInfo& BuildInfo::Get() {
  static BuildInfo info;
  return info;
}

}  // namespace sn
