/*
 * Aligns its object with a camera once per frame.
 */
#include "prototypes/ZukBillboard.h"

#include "platform/render/Camera.h"

namespace sn {

void ZukBillboard::Describe(TypeBuilder<ZukBillboard>& t) {
  t.Field("m_Camera", &ZukBillboard::m_Camera);
}

void ZukBillboard::Start() {
  if (!m_Camera) m_Camera = Camera::Main(engine());
}

void ZukBillboard::Update() {
  const Camera* camera = m_Camera.get();
  if (!camera) return;
  const Transform& view = camera->transform();
  // The aim point lies along the camera's own forward axis, not at the camera's position, so
  // several billboards stay parallel to each other.
  transform().LookAt(transform().position() + view.forward(), view.up());
}

}  // namespace sn
