#include "platform/prefs/Preferences.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace sn {

namespace fs = std::filesystem;
using Json = nlohmann::json;

Preferences::Preferences(fs::path folder)
    : folder_(std::move(folder)), file_(folder_ / "preferences.json") {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  Read();
}

void Preferences::Read() {
  std::error_code ec;
  if (!fs::exists(file_, ec)) return;
  std::ifstream in(file_, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  try {
    const Json json = Json::parse(text.str());
    for (const auto& [key, value] : json.at("floats").items())
      floats_[key] = value.get<float>();
    for (const auto& [key, value] : json.at("strings").items()) {
      strings_[key] = value.get<std::string>();
    }
  } catch (const Json::exception& e) {
    floats_.clear();
    strings_.clear();
    fs::path keep = file_;
    keep += ".corrupt";
    fs::rename(file_, keep, ec);
    Log::Warning("Preferences file " + file_.string() + " is unreadable (" + e.what() +
                 "); using defaults, the old file is kept as " + keep.filename().string());
  }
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

void Preferences::SetFloat(const std::string& key, float value) {
  strings_.erase(key);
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
  dirty_ = floats_.erase(key) + strings_.erase(key) > 0 || dirty_;
}

void Preferences::EndFrame() {
  if (dirty_) Save();
}

bool Preferences::Save() {
  Json json{{"floats", Json::object()}, {"strings", Json::object()}};
  for (const auto& [k, v] : floats_)
    json["floats"][k] = v;
  for (const auto& [k, v] : strings_)
    json["strings"][k] = v;
  const std::string text = json.dump(2) + "\n";
  fs::path temp = file_;
  temp += ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  bool ok = f != nullptr;
  if (f) {
    ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
  }
  std::error_code ec;
  if (ok) fs::rename(temp, file_, ec);
  if (!ok || ec) {
    fs::remove(temp, ec);
    Log::Warning("Cannot save preferences to " + file_.string());
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace sn
