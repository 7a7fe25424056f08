#pragma once
// CaptionsToggle: the options screen's captions switch, a button whose label reads
// "Captions: On" or "Captions: Off". Before its first frame it takes the UiButton on its own
// object and shows the stored setting; each click flips the setting and stores it.

#include <string>

#include "platform/scene/Engine.h"

namespace sn {

class UiButton;
class UiText;

class CaptionsToggle : public Component {
  SN_COMPONENT(CaptionsToggle, Component)

 public:
  Ref<UiButton> button;  ///< the button on this object, found before the first frame
  Ref<UiText> label;     ///< shows the current setting

  static void Describe(TypeBuilder<CaptionsToggle>& t);

  void Start() override;
  /// Turns captions on when they are off and off when they are on.
  void Toggle();

 private:
  void ShowSetting();
};

}  // namespace sn
