#include "util/Billboard.h"

#include "platform/core/Log.h"

namespace sn {

void Billboard::Describe(TypeBuilder<Billboard>& t) {
  t.Order(100).Field("m_Camera", &Billboard::m_Camera);
}

void Billboard::Start() {
  if (GameObject* cameraObject = engine().Find("Main Camera")) {
    m_Camera = cameraObject->GetComponent<Camera>();
  }
}

void Billboard::LateUpdate() {
  Camera* camera = m_Camera.get();
  if (!camera) {
    if (!warned_) {
      Log::Warning(
          "Billboard: no camera on an object named \"Main Camera\"; the sprite keeps "
          "its rotation",
          ToText());
      warned_ = true;
    }
    return;
  }
  const Transform& view = camera->transform();
  Transform& own = transform();
  const uint64_t viewCount = view.worldChangeCount();  // read before the poses
  if (facedCamera_.get() == camera && viewCount == viewCount_ &&
      own.worldChangeCount() == ownCount_) {
    return;
  }
  own.LookAt(own.position() + view.forward(), view.up());
  // The pose read once more after the turn, so that any later change to it (or to a parent)
  // grows the count.
  own.position();
  facedCamera_ = camera;
  viewCount_ = viewCount;
  ownCount_ = own.worldChangeCount();
}

}  // namespace sn
