/*
 * Keeps two target rotations, one for the character and one for the camera, and adds each frame's
 * mouse movement to them. The transforms then take the targets over at once or ease toward them,
 * and the cursor lock is updated last. Init must run first, or the view turns from whatever the
 * targets held before.
 */
#include "prototypes/MouseLook.h"

#include <algorithm>
#include <cmath>

#include "platform/input/DeviceInput.h"
#include "platform/scene/Transform.h"

namespace sn {

void MouseLook::Init(const Transform& character, const Transform& camera) {
  m_CharacterTargetRot = character.localRotation();
  m_CameraTargetRot = camera.localRotation();
}

void MouseLook::LookRotation(Transform& character, Transform& camera, Vec2 mouse, float dt,
                             DeviceInput* device) {
  const float yaw = mouse.x * XSensitivity;
  const float pitch = mouse.y * YSensitivity;
  m_CharacterTargetRot = m_CharacterTargetRot * math::AngleAxis(yaw, math::kUp);
  m_CameraTargetRot = m_CameraTargetRot * math::AngleAxis(-pitch, math::kRight);
  if (clampVerticalRotation) m_CameraTargetRot = ClampRotationAroundXAxis(m_CameraTargetRot);

  if (smooth) {
    // The clamp keeps a long frame from overshooting the target: at rate 5, a 0.02 s frame covers
    // a tenth of the remaining turn, and 0.2 s or more covers all of it.
    const float t = std::clamp(smoothTime * dt, 0.0f, 1.0f);
    character.SetLocalRotation(glm::slerp(character.localRotation(), m_CharacterTargetRot, t));
    camera.SetLocalRotation(glm::slerp(camera.localRotation(), m_CameraTargetRot, t));
  } else {
    character.SetLocalRotation(m_CharacterTargetRot);
    camera.SetLocalRotation(m_CameraTargetRot);
  }
  UpdateCursorLock(device);
}

void MouseLook::SetCursorLock(bool value, DeviceInput* device) {
  lockCursor = value;
  if (!lockCursor && device) {
    device->SetCursorLocked(false);
    device->SetCursorVisible(true);
  }
}

void MouseLook::UpdateCursorLock(DeviceInput* device) {
  if (lockCursor) InternalLockUpdate(device);
}

void MouseLook::InternalLockUpdate(DeviceInput* device) {
  if (!device) return;
  if (device->GetKeyUp(KeyCode::Escape)) {
    m_cursorIsLocked = false;
  } else if (device->GetMouseButtonUp(0)) {
    m_cursorIsLocked = true;
  }
  device->SetCursorLocked(m_cursorIsLocked);
  device->SetCursorVisible(!m_cursorIsLocked);
}

Quat MouseLook::ClampRotationAroundXAxis(Quat q) const {
  // A half turn (w = 0) has no pitch to read; it is left as it is.
  if (std::abs(q.w) < 1e-6f) return q;
  q.x /= q.w;
  q.y /= q.w;
  q.z /= q.w;
  q.w = 1;
  // With w scaled to 1, x is the tangent of half the pitch. For a 120 degree pitch x is about
  // 1.73, whose arctangent is 60, doubled to 120; a limit of 90 then sets x to tan 45 = 1.
  float angle = 2 * std::atan(q.x) * math::kRadToDeg;
  angle = std::min(std::max(angle, MinimumX), MaximumX);  // no fault for limits given reversed
  q.x = std::tan(angle * 0.5f * math::kDegToRad);
  return glm::normalize(q);
}

}  // namespace sn
