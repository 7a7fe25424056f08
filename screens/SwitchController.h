#pragma once
// SwitchController: the space key switches objects. Before its first frame it takes the
// ObjectSwitcher on its own object when `objectSwitcher` is not set; each frame in which the
// space key went down it calls SwitchObjects.

#include "platform/scene/Engine.h"

namespace sn {

class ObjectSwitcher;

class SwitchController : public Component {
  SN_COMPONENT(SwitchController, Component)

 public:
  Ref<ObjectSwitcher> objectSwitcher;

  static void Describe(TypeBuilder<SwitchController>& t);

  void Start() override;
  void Update() override;
};

}  // namespace sn
