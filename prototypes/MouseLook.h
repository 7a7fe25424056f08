#pragma once
// MouseLook: turns a character about its up axis by "Mouse X" and its camera about the camera's
// right axis by "Mouse Y" (degrees per unit: the sensitivities), keeping the camera's pitch
// within [MinimumX, MaximumX] when clamping, and, with lockCursor, locks the cursor until
// Escape is released and again when the primary mouse button is released.

#include "platform/core/Math.h"

namespace sn {

class DeviceInput;
class Transform;

class MouseLook {
 public:
  float XSensitivity = 2;
  float YSensitivity = 2;
  bool clampVerticalRotation = true;
  float MinimumX = -90;
  float MaximumX = 90;
  bool smooth = false;
  /// Easing rate per second when smoothing.
  float smoothTime = 5;
  bool lockCursor = true;
  Quat m_CharacterTargetRot = math::Identity();
  Quat m_CameraTargetRot = math::Identity();
  bool m_cursorIsLocked = true;

  /// Starts the targets at the two transforms' local rotations.
  void Init(const Transform& character, const Transform& camera);
  /// Applies one frame's look deltas (`mouse` is ("Mouse X", "Mouse Y")) over `dt` seconds.
  /// `device` (may be null) is the cursor's owner.
  void LookRotation(Transform& character, Transform& camera, Vec2 mouse, float dt,
                    DeviceInput* device);
  /// Sets lockCursor; switching it off frees and shows the cursor at once.
  void SetCursorLock(bool value, DeviceInput* device);
  /// The cursor lock update, when lockCursor is on.
  void UpdateCursorLock(DeviceInput* device);
  /// `q` with its pitch about the x axis limited to [MinimumX, MaximumX], normalised.
  Quat ClampRotationAroundXAxis(Quat q) const;

 private:
  void InternalLockUpdate(DeviceInput* device);
};

}  // namespace sn
