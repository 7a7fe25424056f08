#pragma once
// ZukBillboard: turns its object to face the same way as a camera and share its roll, so a
// sprite on it always shows its face to that camera. Without a camera set it uses the main
// camera.

#include "platform/scene/Engine.h"

namespace sn {

class Camera;

class ZukBillboard : public Component {
  SN_COMPONENT(ZukBillboard, Component)

 public:
  Ref<Camera> m_Camera;

  static void Describe(TypeBuilder<ZukBillboard>& t);

  void Start() override;
  void Update() override;
};

}  // namespace sn
