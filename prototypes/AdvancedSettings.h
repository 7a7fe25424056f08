#pragma once
// AdvancedSettings: the PlayerController's ground-contact settings.

namespace sn {

struct AdvancedSettings {
  /// How far below the capsule's bottom the ground check reaches.
  float groundCheckDistance = 0.01f;
  /// How far below the capsule's bottom walking off an edge still sticks to the ground.
  float stickToGroundHelperDistance = 0.5f;
  /// Input steers in the air too (otherwise only on the ground).
  bool airControl = false;
  /// Fraction by which the cast sphere is thinner than the capsule.
  float shellOffset = 0;
};

}  // namespace sn
