/*
 * Polls for a fresh press of the left button each frame and gives up early without an input
 * device, a main camera or a hit. Just the single hit that the raycast returns is tested.
 */
#include "interaction/ClickableTest.h"

#include "platform/input/DeviceInput.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"

namespace sn {

void ClickableTest::Update() {
  const DeviceInput* input = engine().GetService<DeviceInput>();
  if (!input || !input->GetMouseButtonDown(0)) return;
  const Camera* camera = Camera::Main(engine());
  if (!camera) return;
  const CameraRay ray = camera->ScreenPointToRay(input->mousePosition());
  RaycastHit hit;
  if (!Physics::Raycast(engine(), ray.origin, ray.direction, hit)) return;
  // The name is tested on the object that was hit, but the object switched off is the one carrying
  // this component.
  if (GameObject* object = hit.gameObject(); object && object->name() == kTargetName) {
    gameObject().SetActive(false);
  }
}

}  // namespace sn
