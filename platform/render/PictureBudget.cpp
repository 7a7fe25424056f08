/*
 * Keeps one running total of reserved pixels for the whole process.
 */
#include "platform/render/PictureBudget.h"

#include <algorithm>

namespace sn {

PictureBudget& PictureBudget::Get() {
  static PictureBudget budget;
  return budget;
}

bool PictureBudget::TryReserve(int64_t pixels) {
  // Comparing with what is left cannot overflow as inUse_ + pixels could.
  if (pixels < 0 || pixels > limit_ - inUse_) return false;
  inUse_ += pixels;
  return true;
}

void PictureBudget::Release(int64_t pixels) {
  inUse_ = std::max<int64_t>(0, inUse_ - pixels);
}

}  // namespace sn
