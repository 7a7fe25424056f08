/*
 * Links a slider to the stored master volume, in both directions.
 */
#include "screens/MasterVolumeSlider.h"

#include "platform/prefs/Preferences.h"
#include "platform/ui/UiSlider.h"
#include "screens/MasterVolume.h"

namespace sn {

void MasterVolumeSlider::Describe(TypeBuilder<MasterVolumeSlider>& t) {
  t.Field("slider", &MasterVolumeSlider::slider);
}

void MasterVolumeSlider::Start() {
  slider = GetComponent<UiSlider>();
  if (!slider) return;
  // The stored value is shown without notifying, and before the listener is added, so opening the
  // screen does not itself store a volume.
  if (const auto* prefs = engine().GetService<Preferences>())
    slider->SetValueWithoutNotify(MasterVolume::Stored(*prefs));
  slider->onValueChanged.AddListener(*this, [this](float v) { MasterVolume::Set(engine(), v); });
}

}  // namespace sn
