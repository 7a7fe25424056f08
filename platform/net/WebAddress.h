#pragma once
// WebAddress: which addresses the game hands to the network or the operating system: http://
// and https:// only (any letter case in the scheme), no blanks or control characters, at most
// kLongest bytes.

#include <cstddef>
#include <string>

namespace sn {

class WebAddress {
 public:
  static constexpr size_t kLongest = 8192;

  static bool IsAllowed(const std::string& url);
};

}  // namespace sn
