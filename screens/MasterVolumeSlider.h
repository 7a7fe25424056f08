#pragma once
// MasterVolumeSlider: the options screen's volume slider. Before its first frame it takes the
// UiSlider on its own object and shows the stored master volume; every change of the slider is
// stored and heard at once (MasterVolume::Set).

#include "platform/scene/Engine.h"

namespace sn {

class UiSlider;

class MasterVolumeSlider : public Component {
  SN_COMPONENT(MasterVolumeSlider, Component)

 public:
  Ref<UiSlider> slider;  ///< the slider on this object, found before the first frame

  static void Describe(TypeBuilder<MasterVolumeSlider>& t);

  void Start() override;
};

}  // namespace sn
