/*
 * Builds the test network's settings from JSON, starting from the defaults and replacing only the
 * values that pass their checks. Read loads the file and hands its text to Parse, which checks
 * each key separately, so one bad value does not discard the others. Problems are gathered into a
 * single warning string, and no failure stops the caller from getting usable settings.
 */
#include "platform/adsdk/TestAdNetworkSettings.h"

#include <array>
#include <cmath>
#include <utility>

#include "platform/core/ReadFile.h"
#include "platform/scene/JsonText.h"

namespace sn {

namespace {
constexpr uint64_t kLargestFile = 64 * 1024;
constexpr size_t kLongestPlacement = 64;

// Serves both directions, ModeName and ParseMode, so a mode added here gains its name and its
// parsing together.
constexpr std::array<std::pair<TestAdMode, const char*>, 5> kModes{{
    {TestAdMode::Fill, "fill"},
    {TestAdMode::NoFill, "no-fill"},
    {TestAdMode::InitFailure, "init-failure"},
    {TestAdMode::Offline, "offline"},
    {TestAdMode::ShowFailure, "show-failure"},
}};

void Note(std::string& warning, const std::string& text) {
  warning += (warning.empty() ? "" : "; ") + text;
}

// A missing key keeps the default without a warning. A value that is not a number becomes -1 and
// so fails the range check; 0 and 60 themselves are accepted. For example, an adSeconds of 75
// leaves 5 in place and adds a note.
void ReadSeconds(const nlohmann::json& j, const char* key, float& out, std::string& warning) {
  const auto it = j.find(key);
  if (it == j.end()) return;
  const double v = it->is_number() ? it->get<double>() : -1;
  if (!std::isfinite(v) || v < 0 || v > TestAdNetworkSettings::kLongestDelay) {
    Note(warning, std::string(key) + " must be 0 to 60 seconds");
    return;
  }
  out = static_cast<float>(v);
}
}  // namespace

const char* TestAdNetworkSettings::ModeName(TestAdMode mode) {
  for (const auto& [m, name] : kModes) {
    if (m == mode) return name;
  }
  return "fill";
}

std::optional<TestAdMode> TestAdNetworkSettings::ParseMode(std::string_view name) {
  for (const auto& [m, text] : kModes) {
    if (name == text) return m;
  }
  return std::nullopt;
}

TestAdNetworkSettings TestAdNetworkSettings::Read(const std::filesystem::path& file,
                                                  std::string& warning) {
  std::string error;
  const std::optional<std::string> text = ReadFileText(file, kLargestFile, error);
  if (!text) {
    warning = error;
    return {};
  }
  return Parse(*text, file.filename().string(), warning);
}

// Expects `warning` to be empty on entry, because notes are appended to it and any text in it at
// the end gets the label. endsOnItsOwn is not read from the JSON and keeps its default.
TestAdNetworkSettings TestAdNetworkSettings::Parse(const std::string& text,
                                                   const std::string& label, std::string& warning) {
  TestAdNetworkSettings s;
  std::string error;
  const std::optional<nlohmann::json> j = JsonText::Parse(text, label, error);
  if (!j || !j->is_object()) {
    warning = j ? label + ": not a JSON object" : error;
    return s;
  }
  if (const auto it = j->find("mode"); it != j->end()) {
    const auto mode = it->is_string() ? ParseMode(it->get<std::string>()) : std::nullopt;
    if (mode) {
      s.mode = *mode;
    } else {
      Note(warning, "mode must be fill, no-fill, init-failure, offline or show-failure");
    }
  }
  ReadSeconds(*j, "initSeconds", s.initSeconds, warning);
  ReadSeconds(*j, "loadSeconds", s.loadSeconds, warning);
  ReadSeconds(*j, "failSeconds", s.failSeconds, warning);
  ReadSeconds(*j, "adSeconds", s.adSeconds, warning);
  ReadSeconds(*j, "closeAfterSeconds", s.closeAfterSeconds, warning);
  if (const auto it = j->find("defaultPlacement"); it != j->end()) {
    // A value that is not a string becomes empty text and is refused by the length check below.
    const std::string p = it->is_string() ? it->get<std::string>() : std::string();
    if (!p.empty() && p.size() <= kLongestPlacement) {
      s.defaultPlacement = p;
    } else {
      Note(warning, "defaultPlacement must be a name of 1 to 64 characters");
    }
  }
  // The label is added once, in front of all the notes joined by "; ".
  if (!warning.empty()) warning = label + ": " + warning;
  return s;
}

}  // namespace sn
