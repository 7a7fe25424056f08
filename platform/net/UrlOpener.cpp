#include "platform/net/UrlOpener.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace sn {

namespace {
constexpr size_t kLongestUrl = 8192;

bool IsWebAddress(const std::string& url) {
  if (url.empty() || url.size() > kLongestUrl) return false;
  const bool controlOrBlank = std::any_of(url.begin(), url.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
  return !controlOrBlank && (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0);
}
}  // namespace

bool UrlOpener::Open(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Warning("Not opening \"" + url.substr(0, 200) + "\": not an http or https address");
    return false;
  }
  opened_.push_back(url);
  if (system_ && SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning("Could not open " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace sn
