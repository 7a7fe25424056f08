/*
 * Records an address in opened_ once WebAddress::IsAllowed accepts it, even if SDL then fails to
 * open it; without system_, Open returns true right after recording.
 */
#include "platform/net/UrlOpener.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/net/WebAddress.h"

namespace sn {

bool UrlOpener::Open(const std::string& url) {
  if (!WebAddress::IsAllowed(url)) {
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
