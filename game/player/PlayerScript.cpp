/*
 * Moves the player's body and keeps its stamina, guilt, jump-rope and sweep state. Update collects
 * turning into playerRotation and runs the timers per frame; FixedUpdate applies that rotation and
 * sets the rigidbody's velocity from the speed the stamina allows. The trigger handlers switch the
 * states that both of them read. TurnInput, RunHeld, WantedMove, UpdateLookControl and Caught are
 * the points where KeyboardPlayer puts in its own behaviour.
 */
#include "game/player/PlayerScript.h"

#include <algorithm>

#include "game/characters/PlaytimeScript.h"
#include "game/characters/VarnoScript.h"
#include "game/control/GameControllerScript.h"
#include "game/doors/DoorScript.h"
#include "input/InputManager.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/UiSlider.h"
#include "util/Billboard.h"

namespace sn {

void PlayerScript::Describe(TypeBuilder<PlayerScript>& t) {
  t.Order(-10)
      .Field("gc", &PlayerScript::gc)
      .Field("varno", &PlayerScript::varno)
      .Field("door", &PlayerScript::door)
      .Field("playtime", &PlayerScript::playtime)
      .Field("gameOver", &PlayerScript::gameOver)
      .Field("jumpRope", &PlayerScript::jumpRope)
      .Field("sweeping", &PlayerScript::sweeping)
      .Field("sweepingFailsave", &PlayerScript::sweepingFailsave)
      .Field("playerRotation", &PlayerScript::playerRotation)
      .Field("frozenPosition", &PlayerScript::frozenPosition)
      .Field("mouseSensitivity", &PlayerScript::mouseSensitivity)
      .Field("walkSpeed", &PlayerScript::walkSpeed)
      .Field("runSpeed", &PlayerScript::runSpeed)
      .Field("slowSpeed", &PlayerScript::slowSpeed)
      .Field("maxStamina", &PlayerScript::maxStamina)
      .Field("staminaRate", &PlayerScript::staminaRate)
      .Field("guilt", &PlayerScript::guilt)
      .Field("guiltType", &PlayerScript::guiltType)
      .Field("playerSpeed", &PlayerScript::playerSpeed)
      .Field("stamina", &PlayerScript::stamina)
      .Field("rb", &PlayerScript::rb)
      .Field("vodozErori", &PlayerScript::vodozErori)
      .Field("staminaBar", &PlayerScript::staminaBar)
      .Field("jumpRopeScreen", &PlayerScript::jumpRopeScreen)
      .Message("ActivateJumpRope", &PlayerScript::ActivateJumpRope)
      .Message("DeactivateJumpRope", &PlayerScript::DeactivateJumpRope);
}

// Equal or larger amounts replace the current guilt, smaller ones are dropped together with their
// type: at guilt 2, a call with 1 changes nothing.
void PlayerScript::ResetGuilt(const std::string& type, float amount) {
  if (amount >= guilt) {
    guiltType = type;
    guilt = amount;
  }
}

void PlayerScript::ActivateJumpRope() {
  if (GameObject* screen = jumpRopeScreen.get()) screen->SetActive(true);
  jumpRope = true;
  frozenPosition = transform().position();
}

// Undoes Caught: the Billboard it disabled is enabled again and then forgotten, so a second call
// leaves the figure alone.
void PlayerScript::ClearGameOver() {
  gameOver = false;
  if (Billboard* figure = stoppedFigure_.get()) figure->SetEnabled(true);
  stoppedFigure_ = nullptr;
}

void PlayerScript::DeactivateJumpRope() {
  if (GameObject* screen = jumpRopeScreen.get()) screen->SetActive(false);
  jumpRope = false;
}

void PlayerScript::Start() {
  rb = GetComponent<Rigidbody>();
  stamina = maxStamina;
  // FixedUpdate overwrites the body's rotation with playerRotation, so it has to begin at the
  // placed one or the player would snap round.
  playerRotation = transform().rotation();
  const Preferences* prefs = engine().GetService<Preferences>();
  mouseSensitivity = prefs ? prefs->GetFloat("MouseSensitivity", 1) : 1;
}

float PlayerScript::BodySpeed() const {
  const Rigidbody* body = rb.get();
  return body ? math::Magnitude(body->velocity()) : 0;
}

bool PlayerScript::RunHeld() const {
  return InputManager::Instance(engine()).GetButton("Run");
}

float PlayerScript::TurnInput() const {
  // The axis carries the frame's swipe or mouse amount, so no frame time enters.
  return InputManager::Instance(engine()).GetAxis("Mouse X") * mouseSensitivity;
}

Vec3 PlayerScript::WantedMove() const {
  InputManager& input = InputManager::Instance(engine());
  const float v = input.GetAxis("Vertical");
  const float h = input.GetAxis("Horizontal");
  Vec3 wanted{0};
  if (v != 0) wanted += transform().forward() * v;
  if (h != 0) wanted += transform().right() * h;
  const float strength = std::min(1.0f, glm::length(Vec2(h, v)));
  const float length = math::Magnitude(wanted);
  // The direction is made a unit vector and scaled by the stick's push, capped at 1: (0.3, 0.4)
  // gives half speed, (1, 1) full speed and not 1.41 times it.
  return length > 1e-5f ? wanted / length * strength : Vec3(0);
}

void PlayerScript::Caught(GameObject& teacher) {
  gameOver = true;
  if (Billboard* figure = teacher.GetComponentInChildren<Billboard>()) {
    figure->SetEnabled(false);
    stoppedFigure_ = figure;
  }
}

void PlayerScript::Update() {
  const float dt = time().deltaTime();

  Vec3 euler = math::ToEuler(playerRotation);
  euler.y += TurnInput();
  playerRotation = math::FromEuler(euler);

  // Stamina.
  if (BodySpeed() > kMovingSpeed) {
    if (RunHeld() && stamina > 0) stamina -= staminaRate * dt;
    // Running dry costs extra: a value between kStaminaDebt and 0 is set to kStaminaDebt, and
    // moving again before standing has brought it back to 0 sets it there again.
    if (stamina > kStaminaDebt && stamina < 0) stamina = kStaminaDebt;
  } else if (stamina < maxStamina) {
    stamina += staminaRate * dt;
  }
  if (UiSlider* bar = staminaBar.get()) bar->SetValue(stamina / maxStamina * 100);

  if (guilt > 0) guilt -= dt;
  UpdateLookControl();

  // FixedUpdate holds the body still during the rope game unless it is being swept, so being
  // carried off is one way this distance is reached.
  if (jumpRope && math::Distance(transform().position(), frozenPosition) >= 1) {
    DeactivateJumpRope();
  }

  // Each contact in OnTriggerStay refills this to 1, so sweeping stops about a second after the
  // last one even if no exit event comes.
  if (sweepingFailsave > 0) {
    sweepingFailsave -= dt;
  } else {
    sweeping = false;
  }
}

void PlayerScript::FixedUpdate() {
  transform().SetRotation(playerRotation);

  const bool run = RunHeld();
  if (stamina <= 0) {
    playerSpeed = slowSpeed;
  } else if (run) {
    playerSpeed = runSpeed;
    // Guilt above 0.1 is left as it is, so a longer offence keeps its type; otherwise running
    // renews 0.1, which Update lets run out about a tenth of a second after the run ends.
    if (BodySpeed() > kMovingSpeed && guilt <= 0.1f) {
      guiltType = "running";
      guilt = 0.1f;
    }
  } else {
    playerSpeed = walkSpeed;
  }

  const Vec3 move = WantedMove();
  Rigidbody* body = rb.get();
  if (!body) return;
  // Sweeping outranks the rope: the body takes the sweeper's velocity plus 30 percent of its own,
  // so a playerSpeed of 10 adds at most 3.
  if (sweeping) {
    const Vec3 carried = vodozErori ? vodozErori->velocity() : Vec3(0);
    body->SetVelocity(carried + move * playerSpeed * 0.3f);
  } else if (jumpRope) {
    body->SetVelocity(Vec3(0));
  } else {
    body->SetVelocity(move * playerSpeed);
  }
}

void PlayerScript::OnTriggerEnter(Collider& other) {
  const std::string& name = other.gameObject().name();
  if (name == "Varno") {
    const GameControllerScript* controller = gc.get();
    if (controller && controller->debugMode) return;
    Caught(other.gameObject());
  } else if (name == "Zadaradi" && !jumpRope && GirlReadyToPlay(other.gameObject())) {
    ActivateJumpRope();
  }
}

bool PlayerScript::GirlReadyToPlay(const GameObject& touched) const {
  // An assigned playtime is asked first, whichever object was touched; without one the touched
  // object must carry the script, and with neither the game does not start.
  const PlaytimeScript* girl = playtime ? playtime.get() : touched.GetComponent<PlaytimeScript>();
  return girl && girl->playCool <= 0;
}

void PlayerScript::OnTriggerStay(Collider& other) {
  if (other.gameObject().name() == "Vodoz Erori") {
    sweeping = true;
    sweepingFailsave = 1;
  }
}

void PlayerScript::OnTriggerExit(Collider& other) {
  const std::string& name = other.gameObject().name();
  if (name == "Office Trigger") {
    // Leaving before the lock time is over is an escape for as long as it had left.
    if (const DoorScript* office = door.get()) ResetGuilt("escape", office->lockTime);
  } else if (name == "Vodoz Erori") {
    sweeping = false;
  }
}

}  // namespace sn
