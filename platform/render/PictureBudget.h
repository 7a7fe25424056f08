#pragma once
// PictureBudget: the pixels of all decoded pictures alive at once are capped, so that many
// large pictures (a modded asset folder) cannot take more memory than the game is meant to use.
// A picture reserves its pixels before it decodes and gives them back when it goes away; a
// reservation that does not fit is refused and that picture shows the default picture instead.
//
// A named singleton: every texture of the process draws on the same budget.

#include <cstdint>

namespace sn {

class PictureBudget {
 public:
  /// Decoded pixels allowed at once by default (32 M pixels, 128 MB as RGBA8; the school's
  /// pictures take about a third of that).
  static constexpr int64_t kDefaultLimit = int64_t{32} * 1024 * 1024;

  static PictureBudget& Get();

  /// Takes `pixels` from the budget; false (and nothing taken) when they do not fit.
  bool TryReserve(int64_t pixels);
  /// Gives back pixels taken before.
  void Release(int64_t pixels);

  int64_t inUse() const { return inUse_; }
  int64_t limit() const { return limit_; }
  /// Changes the cap (tests); what is in use stays.
  void SetLimit(int64_t pixels) { limit_ = pixels; }

 private:
  PictureBudget() = default;
  int64_t inUse_ = 0;
  int64_t limit_ = kDefaultLimit;
};

}  // namespace sn
