/*
 * Fills the two dropdowns of the ads test screen when it starts and logs what is picked in them
 * afterwards. The UI reaches its handlers through the message names given in Describe, and both
 * scene messages end in LoadScene.
 */
#include "ads/ControlScript.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/TextForm.h"
#include "platform/scene/Engine.h"

namespace sn {

namespace {
void LogSelection(const char* what, const UiDropdown* list) {
  if (!list) return;
  // A dropdown without a caption text is still logged, with "null" in place of the item.
  const std::string item = list->captionText ? list->captionText->ToText() : "null";
  Log::Info(std::string(what) + item + " " + std::to_string(list->value()));
}
}  // namespace

void ControlScript::Describe(TypeBuilder<ControlScript>& t) {
  t.Field("adsProvider", &ControlScript::adsProvider)
      .Field("adType", &ControlScript::adType)
      .Field("providers", &ControlScript::providers)
      .Field("lblReady", &ControlScript::lblReady)
      .Field("backSceneIndex", &ControlScript::backSceneIndex)
      .Message("AdsProviderSelected", &ControlScript::AdsProviderSelected)
      .Message("AdTypeSelected", &ControlScript::AdTypeSelected)
      .Message("ShowAd", &ControlScript::ShowAd)
      .Message("LoadScene", &ControlScript::LoadScene)
      .Message("LoadBackScene", &ControlScript::LoadBackScene);
}

void ControlScript::Start() {
  Log::Info("Time scale " + sn::ToText(time().timeScale()));
  time().SetTimeScale(1.0f);
  if (adType) {
    adType->ClearOptions();
    // The names stand in enum order, so an entry's index equals its AdType value: index 2 is
    // skipablevideo.
    adType->AddOptions({std::begin(kAdTypeNames), std::end(kAdTypeNames)});
  }
  if (adsProvider) {
    std::vector<std::string> names;
    // An empty reference still gets an entry, "None", which keeps list indices in step with
    // `providers`.
    for (const Ref<AdsProvider>& p : providers)
      names.push_back(p ? p->name() : "None");
    names.emplace_back("All");
    adsProvider->ClearOptions();
    adsProvider->AddOptions(names);
    // "All" is the last entry: three providers give four names, so index 3 is selected. Setting it
    // without notification keeps this initial choice from being reported as a user's selection.
    adsProvider->SetValueWithoutNotify(static_cast<int>(names.size()) - 1);
  }
}

void ControlScript::AdsProviderSelected() {
  LogSelection("AdsProvider selected ", adsProvider.get());
}

void ControlScript::AdTypeSelected() {
  LogSelection("AdType selected ", adType.get());
}

void ControlScript::ShowAd() {}

void ControlScript::LoadScene(int s) {
  engine().LoadScene(s);
}

}  // namespace sn
