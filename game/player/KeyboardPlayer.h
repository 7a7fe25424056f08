#pragma once
// KeyboardPlayer: the desktop twin of the player. It keeps every rule of PlayerScript (stamina,
// guilt, the jump rope, the sweeper, the trigger reactions) but reads the engine's own input
// axes instead of the virtual input registry:
//   "Mouse X"  the pointer's movement, times mouseSensitivity, turns the body;
//   "Run"      above 0 runs (and spends stamina) as the "Run" button does;
//   "Forward"  above 0 walks ahead, below 0 back; "Strafe" the same to the right and left.
// Any pressed direction moves at the full chosen speed, diagonals included: the pressed
// directions are summed and made a unit vector, with no stick strength.
// While the body moves it asks the game controller for game look control (LockMouse) every
// frame. The teacher's touch only sets gameOver; the teacher's figure is left as it is.

#include "game/player/PlayerScript.h"

namespace sn {

class KeyboardPlayer : public PlayerScript {
  SN_COMPONENT(KeyboardPlayer, PlayerScript)

 protected:
  float TurnInput() const override;
  bool RunHeld() const override;
  Vec3 WantedMove() const override;
  void UpdateLookControl() override;
  void Caught(GameObject& teacher) override;

 private:
  /// The engine axis, or 0 without a device.
  float Axis(const char* name) const;
};

}  // namespace sn
