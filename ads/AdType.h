#pragma once
// AdType: the kinds of ad a provider may be asked for, with their names in the same order.

namespace sn {

enum class AdType { banner = 0, interstitial = 1, skipablevideo = 2, unskipablevideo = 3 };

inline constexpr const char* kAdTypeNames[] = {"banner", "interstitial", "skipablevideo",
                                               "unskipablevideo"};

}  // namespace sn
