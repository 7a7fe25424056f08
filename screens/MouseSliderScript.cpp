/*
 * Keeps a slider and a stored preference in step by polling both every frame.
 */
#include "screens/MouseSliderScript.h"

#include "platform/prefs/Preferences.h"
#include "platform/ui/UiSlider.h"

namespace sn {

void MouseSliderScript::Describe(TypeBuilder<MouseSliderScript>& t) {
  t.Field("slider", &MouseSliderScript::slider);
}

void MouseSliderScript::Start() {
  slider = GetComponent<UiSlider>();
  const Preferences* prefs = engine().GetService<Preferences>();
  if (!slider) return;
  slider->SetValue(prefs ? prefs->GetFloat(kKey, 0) : 0);
  // Read back from the slider, whose range may have changed the number.
  written_ = slider->value();
}

void MouseSliderScript::Update() {
  Preferences* prefs = engine().GetService<Preferences>();
  if (!slider || !prefs) return;
  const float stored = prefs->GetFloat(kKey, written_);
  // With 2 last written, a stored 3 is taken over only if the slider still reads 2; a moved slider
  // wins.
  if (stored != written_ && slider->value() == written_) slider->SetValueWithoutNotify(stored);
  written_ = slider->value();
  prefs->SetFloat(kKey, written_);
}

}  // namespace sn
