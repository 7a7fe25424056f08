/*
 * Reads numbers with std::from_chars, which ignores the locale, and accepts a result only if it
 * used up the whole text.
 */
#include "app/NumberText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace sn {

std::optional<double> NumberText::Finite(std::string_view text) {
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops without an error at the first character that does not fit, so the end test is
  // what refuses "12px".
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // from_chars reads "nan" and "inf" as valid numbers, so they are refused here.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<double> NumberText::InRange(std::string_view text, double low, double high) {
  const std::optional<double> value = Finite(text);
  if (!value || *value < low || *value > high) return std::nullopt;
  return value;
}

std::optional<long long> NumberText::Whole(std::string_view text) {
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace sn
