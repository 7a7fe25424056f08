#pragma once
// Billboard: keeps a flat sprite facing the same way as the main camera. Before its first frame
// it takes the Camera of the scene object named "Main Camera"; after every component's frame
// work (execution order 100, so after the camera rig has placed the camera) it turns its object
// to look one unit ahead along the camera's forward direction with the camera's up as up, so
// the sprite stays parallel to the screen and follows the camera's roll. Without a camera it
// warns once and leaves its object as it is.

#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"

namespace sn {

class Billboard : public Component {
  SN_COMPONENT(Billboard, Component)

 public:
  Ref<Camera> m_Camera;  ///< the camera to face; found by name before the first frame

  static void Describe(TypeBuilder<Billboard>& t);

  void Start() override;
  void LateUpdate() override;

 private:
  bool warned_ = false;
  // The camera and the change counts of both poses at the last turn: while neither pose has
  // changed, turning again would give the same rotation.
  Ref<Camera> facedCamera_;
  uint64_t viewCount_ = 0;
  uint64_t ownCount_ = 0;
};

}  // namespace sn
