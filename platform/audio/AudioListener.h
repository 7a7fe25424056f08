#pragma once
// AudioListener: the ears of the scene, on the main camera. Sources placed in the world
// (spatialBlend above 0) are attenuated by their distance to it and panned by their direction
// in its frame. The first enabled listener is the one heard; without one every source plays as
// a 2D sound. The global volume and pause live on the AudioSystem service.

#include "platform/scene/Component.h"

namespace sn {

class AudioListener : public Component {
  SN_COMPONENT(AudioListener, Component)

 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool registered_ = false;
};

}  // namespace sn
