#include "platform/core/HeapTrimSchedule.h"

#include <algorithm>

namespace sn {

bool HeapTrimSchedule::Check(size_t freeBytes) {
  // Bytes freed since the least count were in use, so their pages are resident again.
  if (freeBytes >= least_ + step_) {
    least_ = freeBytes;
    return true;
  }
  least_ = std::min(least_, freeBytes);
  return false;
}

}  // namespace sn
