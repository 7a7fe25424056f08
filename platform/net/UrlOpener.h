#pragma once
// UrlOpener: hands an address to the operating system (the browser, the store app). Only
// http:// and https:// addresses are passed on, and never through a shell. In a run without a
// window (headless, tests) nothing is opened: the address is only kept in openedUrls().

#include <string>
#include <vector>

#include "platform/scene/Service.h"

namespace sn {

class UrlOpener : public Service {
 public:
  /// `system`: open addresses for real; otherwise only record them.
  explicit UrlOpener(bool system) : system_(system) {}

  /// True when the address was accepted (and, for a real opener, handed over).
  bool Open(const std::string& url);
  const std::vector<std::string>& openedUrls() const { return opened_; }

 private:
  bool system_;
  std::vector<std::string> opened_;
};

}  // namespace sn
