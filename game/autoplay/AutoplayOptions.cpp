/*
 * Reads the option list one comma-separated name at a time into a local copy. The caller's options
 * are replaced only after the whole list has been read, so an unknown name leaves them unchanged.
 */
#include "game/autoplay/AutoplayOptions.h"

namespace sn {

namespace {
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
    s.remove_suffix(1);
  return s;
}
}  // namespace

bool AutoplayOptions::Parse(std::string_view text, AutoplayOptions& options, std::string& error) {
  AutoplayOptions parsed;
  while (true) {
    const size_t comma = text.find(',');
    const std::string_view name = Trim(text.substr(0, comma));
    // allRight and firstWrong exclude each other and the later one wins: "firstWrong,allRight"
    // ends with allRight.
    if (name == "allRight") {
      parsed.allRight = true;
      parsed.firstWrong = false;
    } else if (name == "firstWrong") {
      parsed.firstWrong = true;
      parsed.allRight = false;
    } else if (name == "debugMode") {
      parsed.debugMode = true;
    } else if (name == "standStill") {
      parsed.standStill = true;
    } else if (name == "touch") {
      parsed.touch = true;
    } else if (!name.empty()) {
      error = "unknown autoplay option '" + std::string(name) +
              "' (expected allRight, firstWrong, debugMode, standStill or touch)";
      return false;
    }
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  options = parsed;
  return true;
}

}  // namespace sn
