/*
 * Drives a first-person physics body in two rhythms. Frame updates turn the view, age the guilt
 * and note a jump press; physics steps check the ground, read the movement input, push the body
 * and then settle drag, jumping and sticking. The steps share the grounded flags and the contact
 * normal, so the ground check has to come first. The jump flag carries a press from a frame to the
 * next physics step, which clears it.
 */
#include "prototypes/PlayerController.h"

#include <algorithm>
#include <limits>

#include "input/InputManager.h"
#include "platform/input/DeviceInput.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace sn {

namespace {

// The smallest normal float, used as a threshold for "practically zero" in place of an exact
// comparison.
constexpr float kTiny = std::numeric_limits<float>::min();
constexpr float kGroundDrag = 5;
// Steeper ground than this does not hold a body walking off an edge.
constexpr float kStickSlopeLimit = 85;

// Removes the part of `v` that points along `normal`. Dividing by the squared length means the
// normal need not be of unit length; a near-zero normal would divide by zero, so `v` is returned
// unchanged.
Vec3 ProjectOnPlane(Vec3 v, Vec3 normal) {
  const float squared = glm::dot(normal, normal);
  if (squared < kTiny) return v;
  return v - normal * (glm::dot(v, normal) / squared);
}

// A plain normalise would divide by zero when the projected heading vanishes, for example when
// looking straight down at flat ground.
Vec3 NormalizedOrZero(Vec3 v) {
  const float length = glm::length(v);
  return length > 0.00001f ? v / length : Vec3(0);
}

}  // namespace

void PlayerController::Describe(TypeBuilder<PlayerController>& t) {
  using P = PlayerController;
  using M = MovementSettings;
  using L = MouseLook;
  using A = AdvancedSettings;
  // Nested settings are listed under dotted names, each reached through two member pointers: first
  // the settings object, then the field within it.
  t.Field("cam", &P::cam)
      .Field("movementSettings.ForwardSpeed", &P::movementSettings, &M::ForwardSpeed)
      .Field("movementSettings.BackwardSpeed", &P::movementSettings, &M::BackwardSpeed)
      .Field("movementSettings.StrafeSpeed", &P::movementSettings, &M::StrafeSpeed)
      .Field("movementSettings.RunMultiplier", &P::movementSettings, &M::RunMultiplier)
      .Field("movementSettings.JumpForce", &P::movementSettings, &M::JumpForce)
      .Field("movementSettings.SlopeCurveModifier", &P::movementSettings, &M::SlopeCurveModifier)
      .Field("movementSettings.CurrentTargetSpeed", &P::movementSettings, &M::CurrentTargetSpeed)
      .Field("movementSettings.m_Running", &P::movementSettings, &M::m_Running)
      .Field("movementSettings.stamina", &P::movementSettings, &M::stamina)
      .Field("mouseLook.XSensitivity", &P::mouseLook, &L::XSensitivity)
      .Field("mouseLook.YSensitivity", &P::mouseLook, &L::YSensitivity)
      .Field("mouseLook.clampVerticalRotation", &P::mouseLook, &L::clampVerticalRotation)
      .Field("mouseLook.MinimumX", &P::mouseLook, &L::MinimumX)
      .Field("mouseLook.MaximumX", &P::mouseLook, &L::MaximumX)
      .Field("mouseLook.smooth", &P::mouseLook, &L::smooth)
      .Field("mouseLook.smoothTime", &P::mouseLook, &L::smoothTime)
      .Field("mouseLook.lockCursor", &P::mouseLook, &L::lockCursor)
      .Field("mouseLook.m_CharacterTargetRot", &P::mouseLook, &L::m_CharacterTargetRot)
      .Field("mouseLook.m_CameraTargetRot", &P::mouseLook, &L::m_CameraTargetRot)
      .Field("mouseLook.m_cursorIsLocked", &P::mouseLook, &L::m_cursorIsLocked)
      .Field("advancedSettings.groundCheckDistance", &P::advancedSettings, &A::groundCheckDistance)
      .Field("advancedSettings.stickToGroundHelperDistance", &P::advancedSettings,
             &A::stickToGroundHelperDistance)
      .Field("advancedSettings.airControl", &P::advancedSettings, &A::airControl)
      .Field("advancedSettings.shellOffset", &P::advancedSettings, &A::shellOffset)
      .Field("m_RigidBody", &P::m_RigidBody)
      .Field("m_Capsule", &P::m_Capsule)
      .Field("m_GroundContactNormal", &P::m_GroundContactNormal)
      .Field("m_Jump", &P::m_Jump)
      .Field("m_PreviouslyGrounded", &P::m_PreviouslyGrounded)
      .Field("m_Jumping", &P::m_Jumping)
      .Field("m_IsGrounded", &P::m_IsGrounded)
      .Field("guilt", &P::guilt)
      .Field("guiltType", &P::guiltType)
      .State("Velocity", &P::Velocity);
}

Vec3 PlayerController::Velocity() const {
  const Rigidbody* body = m_RigidBody.get();
  return body ? body->velocity() : Vec3(0);
}

// An equal amount also replaces the type, so the latest of two equally grave breaks counts. A
// smaller one is ignored until the current guilt has run down to its level.
void PlayerController::ResetGuilt(const std::string& type, float amount) {
  if (amount >= guilt) {
    guiltType = type;
    guilt = amount;
  }
}

void PlayerController::GuiltCheck() {
  if (guilt > 0) guilt -= time().deltaTime();
}

void PlayerController::Start() {
  m_RigidBody = GetComponent<Rigidbody>();
  m_Capsule = GetComponent<CapsuleCollider>();
  // Without this the first look would snap both transforms to the stored target rotations.
  if (Camera* camera = cam.get()) mouseLook.Init(transform(), camera->transform());
}

void PlayerController::Update() {
  RotateView();
  GuiltCheck();
  // The press is held in a flag because a frame may pass without a physics step, and the button
  // reads as newly pressed for a single frame.
  if (InputManager::Instance(engine()).GetButtonDown("Jump") && !m_Jump) m_Jump = true;
  // This runs after the countdown, so guilt ends each frame of running at 0.1 or more, while a
  // graver break keeps its own type until it has faded to 0.1.
  if (movementSettings.m_Running && guilt <= 0.1f) {
    guiltType = "running";
    guilt = 0.1f;
  }
}

void PlayerController::RotateView() {
  if (time().timeScale() < kTiny) return;  // paused
  Camera* camera = cam.get();
  if (!camera) return;
  InputManager& input = InputManager::Instance(engine());
  // The yaw is read before the look is applied, because the difference is needed below to turn the
  // velocity.
  const float oldYaw = transform().eulerAngles().y;
  mouseLook.LookRotation(transform(), camera->transform(),
                         Vec2(input.GetAxis("Mouse X"), input.GetAxis("Mouse Y")),
                         time().deltaTime(), engine().GetService<DeviceInput>());
  Rigidbody* body = m_RigidBody.get();
  if (body && (m_IsGrounded || advancedSettings.airControl)) {
    // The motion turns with the view.
    const Quat turn = math::AngleAxis(transform().eulerAngles().y - oldYaw, math::kUp);
    // A yaw that wraps does no harm: going from 359 to 1 degrees gives -358, which is the same
    // rotation as +2.
    body->SetVelocity(turn * body->velocity());
  }
}

// Move and ApplyGroundState rely on this step's ground check, and Move also needs the target speed
// that GetInput updates. The jump flag is cleared last, whether or not it was used, so a press
// made in the air is not saved for landing.
void PlayerController::FixedUpdate() {
  GroundCheck();
  const Vec2 input = GetInput();
  Move(input);
  ApplyGroundState(input);
  m_Jump = false;
}

Vec2 PlayerController::GetInput() {
  InputManager& registry = InputManager::Instance(engine());
  const Vec2 input(registry.GetAxis("Horizontal"), registry.GetAxis("Vertical"));
  movementSettings.UpdateDesiredTargetSpeed(input, registry.GetButton("Run"), time().deltaTime());
  return input;
}

void PlayerController::Move(Vec2 input) {
  Rigidbody* body = m_RigidBody.get();
  const Camera* camera = cam.get();
  if (!body || !camera) return;
  if (input == Vec2(0) || !(advancedSettings.airControl || m_IsGrounded)) return;
  const Transform& view = camera->transform();
  Vec3 desired = view.forward() * input.y + view.right() * input.x;
  // Projecting shortens the heading when the camera looks up or down; normalising afterwards keeps
  // the push equally strong at any pitch.
  desired = NormalizedOrZero(ProjectOnPlane(desired, m_GroundContactNormal));
  desired *= movementSettings.CurrentTargetSpeed;
  const Vec3 velocity = body->velocity();
  const float target = movementSettings.CurrentTargetSpeed;
  // Squared lengths are compared to spare a square root. The velocity includes its vertical part,
  // so a fast fall also holds back the push. The impulse is added on each step until the target
  // speed is reached.
  if (glm::dot(velocity, velocity) < target * target) {
    body->AddForce(desired * SlopeMultiplier(), ForceMode::Impulse);
  }
}

void PlayerController::ApplyGroundState(Vec2 input) {
  Rigidbody* body = m_RigidBody.get();
  if (!body) return;
  if (m_IsGrounded) {
    body->drag = kGroundDrag;
    if (m_Jump) {
      body->drag = 0;
      const Vec3 v = body->velocity();
      // Clearing the vertical speed first gives each jump the same lift, whether the body was
      // moving up or down a slope.
      body->SetVelocity(Vec3(v.x, 0, v.z));
      body->AddForce(Vec3(0, movementSettings.JumpForce, 0), ForceMode::Impulse);
      m_Jumping = true;
    } else if (input == Vec2(0) && !m_Jumping && glm::length(body->velocity()) < 1) {
      // With no input, a body slower than 1 is put to sleep so that it does not creep down slopes.
      // A jumping body is left out, as sleep could swallow the jump.
      body->Sleep();
    }
    return;
  }
  body->drag = 0;
  // This is the first step off the ground without a jump, so the body has walked off an edge.
  // Later steps in the air no longer qualify, as the previous flag is then false too.
  if (m_PreviouslyGrounded && !m_Jumping) StickToGroundHelper();
}

float PlayerController::SlopeMultiplier() const {
  const float lengths = glm::length(m_GroundContactNormal);
  const float angle = lengths < 1e-15f ? 0 : math::Angle(m_GroundContactNormal, math::kUp);
  return movementSettings.SlopeCurveModifier.Evaluate(angle);
}

bool PlayerController::CastDown(float reach, Vec3& normal) const {
  const CapsuleCollider* capsule = m_Capsule.get();
  if (!capsule) return false;
  const float radius = capsule->radius() * (1 - advancedSettings.shellOffset);
  // The cast starts at the capsule's centre. With height 2, radius 0.5, reach 0.01 and no shell
  // offset, the sphere travels 1 - 0.5 + 0.01 = 0.51, so its lowest point ends 1.01 below the
  // centre, 0.01 under the capsule.
  const float distance = capsule->height() / 2 - capsule->radius() + reach;
  RaycastHit hit;
  if (!Physics::SphereCast(engine(), transform().position(), radius, -math::kUp, hit, distance,
                           LayerMask::Everything(), QueryTriggerInteraction::Ignore)) {
    return false;
  }
  normal = hit.normal;
  return true;
}

void PlayerController::GroundCheck() {
  m_PreviouslyGrounded = m_IsGrounded;
  Vec3 normal = math::kUp;
  m_IsGrounded = CastDown(advancedSettings.groundCheckDistance, normal);
  // In the air the normal falls back to straight up, so air control pushes horizontally and the
  // slope angle is 0.
  m_GroundContactNormal = m_IsGrounded ? normal : math::kUp;
  // Only a change from air to ground ends a jump. If the check still touches the ground just after
  // take-off, the jump stays on.
  if (!m_PreviouslyGrounded && m_IsGrounded && m_Jumping) m_Jumping = false;
}

void PlayerController::StickToGroundHelper() {
  Rigidbody* body = m_RigidBody.get();
  Vec3 normal{0};
  if (!body || !CastDown(advancedSettings.stickToGroundHelperDistance, normal)) return;
  if (math::Angle(normal, math::kUp) < kStickSlopeLimit) {
    // Dropping the velocity's part along the normal makes the body follow the surface below
    // instead of flying off the edge.
    body->SetVelocity(ProjectOnPlane(body->velocity(), normal));
  }
}

}  // namespace sn
