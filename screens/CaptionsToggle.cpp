/*
 * Keeps no copy of the setting: both the click and the label read it through Captions.
 */
#include "screens/CaptionsToggle.h"

#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "screens/Captions.h"

namespace sn {

void CaptionsToggle::Describe(TypeBuilder<CaptionsToggle>& t) {
  t.Field("button", &CaptionsToggle::button)
      .Field("label", &CaptionsToggle::label)
      .Message("Toggle", &CaptionsToggle::Toggle);
}

void CaptionsToggle::Start() {
  button = GetComponent<UiButton>();
  if (button) button->onClick.AddListener(*this, [this] { Toggle(); });
  ShowSetting();
}

void CaptionsToggle::Toggle() {
  // Without preferences nothing is stored and Shown stays true, so the label keeps reading
  // "Captions: On".
  Captions::SetShown(engine(), !Captions::Shown(engine()));
  ShowSetting();
}

void CaptionsToggle::ShowSetting() {
  if (label) label->text = Captions::Shown(engine()) ? "Captions: On" : "Captions: Off";
}

}  // namespace sn
