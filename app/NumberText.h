#pragma once
// NumberText: strict reading of numbers typed on the command line or in an input script. The
// whole text must be the number: no blanks, no trailing characters, no "nan" or "inf", and a
// value beyond the type's range is refused rather than clamped.

#include <optional>
#include <string_view>

namespace sn {

class NumberText {
 public:
  /// A finite decimal number ("0.5", "-2", "1e3").
  static std::optional<double> Finite(std::string_view text);
  /// A finite number from `low` to `high`, both included.
  static std::optional<double> InRange(std::string_view text, double low, double high);
  /// A whole number written without a fraction or exponent ("12", "-3").
  static std::optional<long long> Whole(std::string_view text);
};

}  // namespace sn
