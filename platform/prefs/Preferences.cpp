/*
 * Keeps floats and strings in two maps and mirrors them to a JSON file. The constructor fills the
 * maps from disk; later changes touch only memory and raise dirty_, which EndFrame turns into a
 * Save. A failed Save leaves dirty_ raised and starts a wait that EndFrame counts down, while a
 * good one clears all three pieces of save state.
 */
#include "platform/prefs/Preferences.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/ReadFile.h"
#include "platform/core/WriteFile.h"
#include "platform/scene/JsonText.h"

namespace sn {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Far beyond any real store; a larger file is kept aside as unreadable.
constexpr uint64_t kMaxFileBytes = 1 << 20;
// After a failed save the next try waits this many frames, doubling up to the cap.
constexpr int kFirstRetryFrames = 30;
constexpr int kMaxRetryFrames = 30 * 64;

}  // namespace

// folder_ is declared before file_ and so is initialised first; the path is built from the member
// because the parameter has been moved from.
Preferences::Preferences(fs::path folder)
    : folder_(std::move(folder)), file_(folder_ / "preferences.json") {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  Read();
}

// A missing file is a normal first start and leaves both maps empty. Success returns from inside
// the try block; whatever gets past it is a failure with its reason in `problem`.
void Preferences::Read() {
  std::error_code ec;
  if (!fs::exists(file_, ec)) return;
  std::string problem;
  if (const auto text = ReadFileText(file_, kMaxFileBytes, problem)) {
    if (std::optional<Json> json = JsonText::Parse(*text, file_.filename().string(), problem)) {
      try {
        // at() throws when a section is missing and get() throws on a value of an unfit type, so
        // both end in the catch below.
        for (const auto& [key, value] : json->at("floats").items())
          floats_[key] = value.get<float>();
        for (const auto& [key, value] : json->at("strings").items())
          strings_[key] = value.get<std::string>();
        return;
      } catch (const Json::exception& e) {
        problem = e.what();
      }
    }
  }
  // Entries copied before the failure are dropped, so a load gives the whole file or nothing.
  floats_.clear();
  strings_.clear();
  fs::path keep = file_;
  keep += ".corrupt";
  fs::rename(file_, keep, ec);
  Log::Warning("Preferences file " + file_.string() + " is unreadable (" + problem +
               "); using defaults, the old file is kept as " + keep.filename().string());
}

float Preferences::GetFloat(const std::string& key, float defaultValue) const {
  auto it = floats_.find(key);
  return it == floats_.end() ? defaultValue : it->second;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = strings_.find(key);
  return it == strings_.end() ? defaultValue : it->second;
}

bool Preferences::HasKey(const std::string& key) const {
  return floats_.count(key) > 0 || strings_.count(key) > 0;
}

// Setting a key as a float removes a string of the same name, so the latest type replaces the
// other.
void Preferences::SetFloat(const std::string& key, float value) {
  strings_.erase(key);
  // `inserted` has to be tested too: a new key already holds `value`, so comparing alone would see
  // no change and never mark it for saving.
  auto [it, inserted] = floats_.try_emplace(key, value);
  if (inserted || it->second != value) {
    it->second = value;
    dirty_ = true;
  }
}

void Preferences::SetString(const std::string& key, const std::string& value) {
  floats_.erase(key);
  auto [it, inserted] = strings_.try_emplace(key, value);
  if (inserted || it->second != value) {
    it->second = value;
    dirty_ = true;
  }
}

void Preferences::DeleteKey(const std::string& key) {
  // Both erases must run before dirty_ is looked at; with dirty_ first, the || would skip them
  // whenever a change was already pending.
  dirty_ = floats_.erase(key) + strings_.erase(key) > 0 || dirty_;
}

void Preferences::EndFrame() {
  if (!dirty_) return;
  // After a first failure the counter is 30: the next 30 calls only count down and the 31st saves.
  // A direct call to Save does not wait.
  if (framesUntilRetry_ > 0) {
    --framesUntilRetry_;
    return;
  }
  Save();
}

bool Preferences::Save() {
  // Both sections are created even when a map is empty, because Read rejects a file that lacks
  // one.
  Json json{{"floats", Json::object()}, {"strings", Json::object()}};
  for (const auto& [k, v] : floats_)
    json["floats"][k] = v;
  for (const auto& [k, v] : strings_)
    json["strings"][k] = v;
  const std::string text = json.dump(2) + "\n";
  std::string error;
  if (!ReplaceFile(file_, {text}, error)) {
    // A full disk stays full for a while: wait longer after each failure.
    retryFrames_ =
        retryFrames_ == 0 ? kFirstRetryFrames : std::min(retryFrames_ * 2, kMaxRetryFrames);
    framesUntilRetry_ = retryFrames_;
    Log::Warning("Cannot save preferences to " + file_.string() + " (" + error +
                 "); trying again in " + std::to_string(retryFrames_) + " frames");
    return false;
  }
  dirty_ = false;
  retryFrames_ = 0;
  framesUntilRetry_ = 0;
  return true;
}

}  // namespace sn
