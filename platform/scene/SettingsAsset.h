#pragma once
// SettingsAsset: a settings resource of the game, loaded by name from
// assets/settings/<name>.json: a flat JSON object whose "kind" names what it holds and whose
// other members are strings, booleans or numbers.
//
//   {"kind": "OrvixAdsSettings", "androidGameId": "5297470", "enableTestMode": true}
//
// The file is read as hostile: at most kLargestFile bytes, a flat object, at most kMaxValues
// members, strings of at most kLongestString bytes. Anything else refuses the whole file.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/scene/Asset.h"

namespace sn {

class AssetCache;

class SettingsAsset final : public Asset {
 public:
  static constexpr unsigned long long kLargestFile = 64 * 1024;
  static constexpr size_t kMaxValues = 256;
  static constexpr size_t kLongestString = 4096;
  using Value = std::variant<bool, double, std::string>;

  /// The resource `name` (settings/<name>.json), or nullptr with `error` set. Names are plain
  /// file names (letters, digits, '_', '-', '.').
  static std::shared_ptr<SettingsAsset> Load(AssetCache& assets, const std::string& name,
                                             std::string& error);
  /// The settings in JSON text, or nullptr with `error` set.
  static std::shared_ptr<SettingsAsset> Parse(const std::string& text, const std::string& label,
                                              std::string& error);

  const std::string& settingsKind() const { return kind_; }
  bool Has(const std::string& key) const { return values_.count(key) > 0; }
  /// The value of `key`, or the fallback when it is missing or of another type.
  std::string GetString(const std::string& key, const std::string& fallback = {}) const;
  bool GetBool(const std::string& key, bool fallback) const;
  double GetNumber(const std::string& key, double fallback) const;

 private:
  std::string kind_;
  std::map<std::string, Value> values_;
};

}  // namespace sn
