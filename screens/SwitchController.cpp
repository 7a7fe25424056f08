/*
 * An ObjectSwitcher set through the described field wins over one on the same object; with no
 * input service or no switcher, Update does nothing that frame.
 */
#include "screens/SwitchController.h"

#include "platform/input/DeviceInput.h"
#include "screens/ObjectSwitcher.h"

namespace sn {

void SwitchController::Describe(TypeBuilder<SwitchController>& t) {
  t.Field("objectSwitcher", &SwitchController::objectSwitcher);
}

void SwitchController::Start() {
  if (!objectSwitcher) objectSwitcher = GetComponent<ObjectSwitcher>();
}

void SwitchController::Update() {
  const DeviceInput* input = engine().GetService<DeviceInput>();
  if (input && input->GetKeyDown(KeyCode::Space) && objectSwitcher) objectSwitcher->SwitchObjects();
}

}  // namespace sn
