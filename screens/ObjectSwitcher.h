#pragma once
// ObjectSwitcher: SwitchObjects activates `objectToEnable` and deactivates `objectToDisable`.
// It does not toggle: calling it again leaves the same state. With either object missing it
// logs "Please assign objects to enable and disable." as an error and changes nothing.

#include "platform/scene/Engine.h"

namespace sn {

class ObjectSwitcher : public Component {
  SN_COMPONENT(ObjectSwitcher, Component)

 public:
  Ref<GameObject> objectToEnable;
  Ref<GameObject> objectToDisable;

  static void Describe(TypeBuilder<ObjectSwitcher>& t);

  void SwitchObjects();
};

}  // namespace sn
