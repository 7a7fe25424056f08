/*
 * Judges an address by its length, its bytes and its scheme prefix alone; nothing after the scheme
 * is parsed.
 */
#include "platform/net/WebAddress.h"

#include <algorithm>
#include <cctype>

namespace sn {

namespace {
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}
}  // namespace

bool WebAddress::IsAllowed(const std::string& url) {
  if (url.empty() || url.size() > kLongest) return false;
  const bool controlOrBlank = std::any_of(url.begin(), url.end(), [](char c) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
    // control characters.
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
  return !controlOrBlank && (StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://"));
}

}  // namespace sn
