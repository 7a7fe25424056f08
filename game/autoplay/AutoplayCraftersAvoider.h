#pragma once
// AutoplayCraftersAvoider: keeps the player's eyes off the crafters once all seven notebooks are
// held, when a look would anger them. The player walks where its body faces; while the crafters
// are in the half of the world ahead of the body it holds "Look Behind", so the camera faces the
// other half. The rope game fixes the camera to the body, so there it turns the body away
// instead (turning does not end the game). Hidden crafters count too: they may be drawn in the
// next frame, before the camera has turned. Angry crafters cannot be calmed; it lets them come.

namespace sn {

class Engine;
class PlayerScript;

class AutoplayCraftersAvoider {
 public:
  /// Most degrees of turn asked for in one frame.
  static constexpr float kTurnPerFrame = 10;

  /// Decides whether "Look Behind" is to be held and returns the turn (degrees, for "Mouse X")
  /// to add this frame; call once a frame while the driver does not aim the camera itself.
  float Step(Engine& engine, const PlayerScript& player, int notebooks);
  /// Lets go of "Look Behind" (while the driver aims the camera at something).
  void Release() { lookBehind_ = false; }
  /// Whether the driver is to hold "Look Behind" now.
  bool lookBehind() const { return lookBehind_; }

 private:
  bool lookBehind_ = false;
};

}  // namespace sn
