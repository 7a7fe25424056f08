#pragma once
// AxisOption: which axes a two-axis touch control (stick or swipe) writes.

namespace sn {

enum class AxisOption { Both = 0, OnlyHorizontal = 1, OnlyVertical = 2 };

constexpr bool UsesHorizontal(AxisOption option) {
  return option == AxisOption::Both || option == AxisOption::OnlyHorizontal;
}
constexpr bool UsesVertical(AxisOption option) {
  return option == AxisOption::Both || option == AxisOption::OnlyVertical;
}

}  // namespace sn
