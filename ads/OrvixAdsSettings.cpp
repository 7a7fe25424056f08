/*
 * Turns the ad account's settings resource into a plain struct, or into nullopt when the resource
 * cannot be used.
 */
#include "ads/OrvixAdsSettings.h"

#include "platform/scene/SettingsAsset.h"

namespace sn {

std::optional<OrvixAdsSettings> OrvixAdsSettings::Load(AssetCache& assets) {
  std::string error;
  const std::shared_ptr<SettingsAsset> file = SettingsAsset::Load(assets, kResourceName, error);
  // The kind is compared as well as the load result, so a settings file of another kind under this
  // name is refused.
  if (!file || file->settingsKind() != kResourceName) return std::nullopt;
  OrvixAdsSettings s;
  s.iosGameId = file->GetString("iosGameId");
  s.androidGameId = file->GetString("androidGameId");
  // The struct's own initialisers serve as fallbacks, which keeps the defaults in one place: a
  // file without enableTestMode leaves it true.
  s.enableTestMode = file->GetBool("enableTestMode", s.enableTestMode);
  s.showInfoLogs = file->GetBool("showInfoLogs", s.showInfoLogs);
  s.showDebugLogs = file->GetBool("showDebugLogs", s.showDebugLogs);
  s.showWarningLogs = file->GetBool("showWarningLogs", s.showWarningLogs);
  s.showErrorLogs = file->GetBool("showErrorLogs", s.showErrorLogs);
  return s;
}

}  // namespace sn
