#pragma once
// OrvixAdsSettings: the ad network account's settings, the game resource "OrvixAdsSettings"
// (assets/settings/OrvixAdsSettings.json, kind "OrvixAdsSettings"). Only androidGameId and
// enableTestMode are read by the game; the rest are kept for the vendor SDK's own use.

#include <optional>
#include <string>

namespace sn {

class AssetCache;

struct OrvixAdsSettings {
  static constexpr const char* kResourceName = "OrvixAdsSettings";

  std::string iosGameId;
  std::string androidGameId;
  bool enableTestMode = true;
  bool showInfoLogs = false;
  bool showDebugLogs = false;
  bool showWarningLogs = true;
  bool showErrorLogs = true;

  /// The settings resource; nullopt when it is missing, does not load or is of another kind.
  static std::optional<OrvixAdsSettings> Load(AssetCache& assets);
};

}  // namespace sn
