#pragma once
// ControlScript: the ads test screen. Before its first frame it puts the time scale back to 1
// (the screen may be reached from a paused game), lists the ad kinds in `adType` and the
// providers by object name, then "All", in `adsProvider` (with "All" selected). The lists'
// changes are logged; LoadScene leaves for a scene of the list by index (LoadBackScene, for a
// button, for `backSceneIndex`).

#include <vector>

#include "ads/AdsProvider.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiDropdown.h"
#include "platform/ui/UiText.h"

namespace sn {

class ControlScript : public Component {
  SN_COMPONENT(ControlScript, Component)

 public:
  Ref<UiDropdown> adsProvider;
  Ref<UiDropdown> adType;
  std::vector<Ref<AdsProvider>> providers;
  Ref<UiText> lblReady;
  int backSceneIndex = 1;

  static void Describe(TypeBuilder<ControlScript>& t);

  void Start() override;
  void AdsProviderSelected();
  void AdTypeSelected();
  void ShowAd();
  void LoadScene(int s);
  void LoadBackScene() { LoadScene(backSceneIndex); }
};

}  // namespace sn
