#pragma once
// MouseSliderScript: the look-sensitivity slider. Before its first frame it sets the UiSlider on
// its own object to the stored preference "MouseSensitivity" (0 when nothing is stored; the
// slider's range clamps it); every frame it writes the slider's value back, changed or not (the
// preferences file is only rewritten when the value differs). The player reads the same key.
// When something else changed the stored value since this slider last wrote it (a second
// sensitivity slider on an options screen) and this slider was not moved meanwhile, the slider
// takes the stored value first, so neither slider writes back a stale value over the other.

#include "platform/scene/Engine.h"

namespace sn {

class UiSlider;

class MouseSliderScript : public Component {
  SN_COMPONENT(MouseSliderScript, Component)

 public:
  /// The preferences key shared with the player.
  static constexpr const char* kKey = "MouseSensitivity";

  Ref<UiSlider> slider;  ///< the slider on this object, found before the first frame

  static void Describe(TypeBuilder<MouseSliderScript>& t);

  void Start() override;
  void Update() override;

 private:
  float written_ = 0;  ///< the value this slider last wrote
};

}  // namespace sn
