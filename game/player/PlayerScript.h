#pragma once
// PlayerScript: the first-person player. It turns every frame by the virtual "Mouse X" axis and
// moves in every physics step by "Horizontal" and "Vertical", setting its body's velocity at
// the walking, running or exhausted speed. It keeps the stamina that running spends (down to a
// debt of -5, refilled only while standing), the guilt the principal punishes, the frozen state
// of the jump-rope game, the carried state of the sweeper and the game-over flag that the game
// controller turns into the game-over sequence. It reacts to other characters by the scene
// object names of the trigger volumes it touches ("Varno", "Zadaradi", "Vodoz Erori",
// "Office Trigger").
//
// Execution order -10: its Update reads "Mouse X" before the touch look controls (order 0)
// write the frame's new value, so every writer's value is read one frame after it was written.

#include <string>

#include "platform/scene/Engine.h"

namespace sn {

class GameControllerScript;
class Billboard;
class DoorScript;
class NavMeshAgent;
class PlaytimeScript;
class Rigidbody;
class UiSlider;
class VarnoScript;

class PlayerScript : public Component {
  SN_COMPONENT(PlayerScript, Component)

 public:
  Ref<GameControllerScript> gc;
  Ref<VarnoScript> varno;
  Ref<DoorScript> door;          ///< the office door, whose lock time an escape takes as guilt
  Ref<PlaytimeScript> playtime;  ///< the jump-rope girl, whose playCool gates a new game
  bool gameOver = false;  ///< the teacher caught the player; cleared by the controller's continue
  bool jumpRope = false;  ///< the jump-rope game holds the player
  bool sweeping = false;  ///< the sweeper carries the player
  float sweepingFailsave = 0;              ///< seconds before `sweeping` clears by itself
  Quat playerRotation = math::Identity();  ///< the yaw to apply at the next physics step
  Vec3 frozenPosition{0};                  ///< where the jump-rope game began
  float mouseSensitivity = 1;              ///< degrees of yaw per unit of "Mouse X"
  float walkSpeed = 0;                     ///< units per second
  float runSpeed = 0;
  float slowSpeed = 0;
  float maxStamina = 0;
  float staminaRate = 0;  ///< stamina per second, drained while running and refilled standing
  float guilt = 0;        ///< seconds the current rule break still counts
  std::string guiltType;  ///< "running", "escape", "faculty", "food" or "drink"
  float playerSpeed = 0;  ///< the speed chosen in the last physics step
  float stamina = 0;      ///< may be negative (down to -5) or above maxStamina
  Ref<Rigidbody> rb;
  Ref<NavMeshAgent> vodozErori;  ///< the sweeper's agent
  Ref<UiSlider> staminaBar;      ///< range 0 to 100
  Ref<GameObject> jumpRopeScreen;

  static constexpr float kStaminaDebt = -5;
  static constexpr float kMovingSpeed = 0.1f;

  static void Describe(TypeBuilder<PlayerScript>& t);

  /// Takes a rule break when `amount` is at least the current guilt.
  void ResetGuilt(const std::string& type, float amount);
  /// Freezes the player for the jump-rope game and shows its screen.
  void ActivateJumpRope();
  /// Ends the jump-rope freeze and hides its screen.
  void DeactivateJumpRope();
  /// Ends a catch (the controller's continue): clears gameOver and switches the caught
  /// teacher's camera-facing figure back on, so it is not seen edge-on once play resumes.
  void ClearGameOver();

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 protected:
  // What a variant of the player reads its controls from and does differently.
  /// Degrees of yaw to turn this frame.
  virtual float TurnInput() const;
  virtual bool RunHeld() const;
  /// The wanted move in world space: its direction times the stick's strength (at most 1).
  virtual Vec3 WantedMove() const;
  /// Runs each frame after the guilt countdown.
  virtual void UpdateLookControl() {}
  /// The teacher's trigger `teacher` touched the player (outside debug mode).
  virtual void Caught(GameObject& teacher);
  float BodySpeed() const;

 private:
  /// The jump-rope girl's rest after a game is over (her component is `playtime`, else the
  /// touched object's own).
  bool GirlReadyToPlay(const GameObject& touched) const;

  Ref<Billboard> stoppedFigure_;  ///< the teacher's figure switched off at the catch
};

}  // namespace sn
