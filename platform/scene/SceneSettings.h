#pragma once
// SceneSettings: the free-form "settings" section of a scene file, for the engine services.

#include <nlohmann/json.hpp>

namespace sn {

class SceneSettings {
 public:
  SceneSettings() = default;
  explicit SceneSettings(nlohmann::json json) : json_(std::move(json)) {}
  const nlohmann::json& json() const { return json_; }
  /// The value at `key` inside `section`, or `fallback` when absent or of another type.
  template <class T>
  T Get(const char* section, const char* key, T fallback) const {
    if (!json_.is_object() || !json_.contains(section)) return fallback;
    const auto& s = json_[section];
    if (!s.is_object() || !s.contains(key)) return fallback;
    try {
      return s[key].get<T>();
    } catch (const nlohmann::json::exception&) {
      return fallback;
    }
  }

 private:
  nlohmann::json json_ = nlohmann::json::object();
};

}  // namespace sn
