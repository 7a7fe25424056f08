/*
 * Loads small flat JSON settings and answers typed lookups on them. Load checks the name, makes
 * sure the asset cache has a loader for this type, and asks the cache for the file; that loader
 * reads the text under a size limit and passes it to Parse. Parse copies the members into a map of
 * variants, which the getters query, giving the caller's fallback when nothing suitable is stored.
 */
#include "platform/scene/SettingsAsset.h"

#include <algorithm>
#include <cctype>

#include "platform/core/ReadFile.h"
#include "platform/scene/AssetCache.h"
#include "platform/scene/JsonText.h"

namespace sn {

namespace {
// The name becomes part of a path, so separators are refused: "ads.v2" passes, while "a/b" fails
// at the slash and "../x" at its leading dot. The cast matters because isalnum is undefined for
// negative char values.
bool IsPlainName(const std::string& name) {
  if (name.empty() || name.size() > 64 || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
  });
}

// get_if yields nullptr when the variant holds another type, so a missing key and a mistyped value
// look the same to the getters.
template <class T>
const T* Find(const std::map<std::string, SettingsAsset::Value>& values, const std::string& key) {
  const auto it = values.find(key);
  return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}
}  // namespace

std::shared_ptr<SettingsAsset> SettingsAsset::Load(AssetCache& assets, const std::string& name,
                                                   std::string& error) {
  if (!IsPlainName(name)) {
    error = "'" + name + "' is not a settings resource name";
    return nullptr;
  }
  // The loader is registered on first use, and must be in place before the Load call below.
  if (!assets.HasLoader(typeid(SettingsAsset))) {
    assets.RegisterLoader<SettingsAsset>([](const std::filesystem::path& path, std::string& e) {
      const std::optional<std::string> text = ReadFileText(path, kLargestFile, e);
      return text ? std::shared_ptr<Asset>(Parse(*text, path.filename().string(), e)) : nullptr;
    });
  }
  return assets.Load<SettingsAsset>("settings/" + name + ".json", error);
}

std::shared_ptr<SettingsAsset> SettingsAsset::Parse(const std::string& text,
                                                    const std::string& label, std::string& error) {
  const std::optional<nlohmann::json> j = JsonText::Parse(text, label, error);
  if (!j) return nullptr;
  // Exactly 256 members are still accepted; 257 refuse the file.
  if (!j->is_object() || j->size() > kMaxValues) {
    error = label + ": not a JSON object of at most 256 members";
    return nullptr;
  }
  auto settings = std::make_shared<SettingsAsset>();
  for (const auto& [key, value] : j->items()) {
    if (value.is_boolean()) {
      settings->values_[key] = value.get<bool>();
    } else if (value.is_number()) {
      // Integers are stored as double too, so they stay exact only up to 2^53 in magnitude.
      settings->values_[key] = value.get<double>();
    } else if (value.is_string() && value.get_ref<const std::string&>().size() <= kLongestString) {
      settings->values_[key] = value.get<std::string>();
    } else {
      // Null, arrays, nested objects and overlong strings end up here. One such member discards
      // everything gathered so far, so callers never see a partly filled asset.
      error =
          label + ": \"" + key + "\" must be a string (at most 4096 bytes), a boolean or a number";
      return nullptr;
    }
  }
  // A missing or non-string "kind" leaves this empty rather than failing; the member also stays in
  // the map, so Has("kind") still finds it.
  settings->kind_ = settings->GetString("kind");
  return settings;
}

std::string SettingsAsset::GetString(const std::string& key, const std::string& fallback) const {
  const std::string* v = Find<std::string>(values_, key);
  return v ? *v : fallback;
}

bool SettingsAsset::GetBool(const std::string& key, bool fallback) const {
  const bool* v = Find<bool>(values_, key);
  return v ? *v : fallback;
}

double SettingsAsset::GetNumber(const std::string& key, double fallback) const {
  const double* v = Find<double>(values_, key);
  return v ? *v : fallback;
}

}  // namespace sn
