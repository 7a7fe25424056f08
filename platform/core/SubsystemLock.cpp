/*
 * Creates the one mutex on the first Get and hands every caller the same reference.
 */
#include "platform/core/SubsystemLock.h"

namespace sn {

std::mutex& SubsystemLock::Get() {
  static std::mutex lock;
  return lock;
}

}  // namespace sn
