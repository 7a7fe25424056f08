#pragma once
// PlayerController: a first-person player that is a capsule-shaped physics body. It pushes the
// body by impulses along the camera's heading (projected onto the ground it stands on and
// scaled down on slopes), finds the ground by a sphere cast under the capsule, sticks to the
// ground when it walks off a small step, jumps, runs while its stamina lasts, and turns the
// body by "Mouse X" and the camera by "Mouse Y".
//
// Input comes from the virtual input registry: the axes "Horizontal", "Vertical", "Mouse X",
// "Mouse Y" and the buttons "Run" and "Jump". A jump asked for in a frame is taken by the next
// physics step if the body stands on ground there, and dropped otherwise. Running counts as
// breaking the "running" rule (guilt).
//
// The object needs a Rigidbody and a CapsuleCollider centred on its origin (its position is
// the capsule's centre), and `cam` a camera on a child.

#include <string>

#include "platform/scene/Engine.h"
#include "prototypes/AdvancedSettings.h"
#include "prototypes/MouseLook.h"
#include "prototypes/MovementSettings.h"

namespace sn {

class Camera;
class CapsuleCollider;
class Rigidbody;

class PlayerController : public Component {
  SN_COMPONENT(PlayerController, Component)

 public:
  Ref<Camera> cam;
  MovementSettings movementSettings;
  MouseLook mouseLook;
  AdvancedSettings advancedSettings;
  Ref<Rigidbody> m_RigidBody;
  Ref<CapsuleCollider> m_Capsule;
  Vec3 m_GroundContactNormal = math::kUp;
  bool m_Jump = false;
  bool m_PreviouslyGrounded = false;
  bool m_Jumping = false;
  bool m_IsGrounded = false;
  float guilt = 0;
  std::string guiltType;

  static void Describe(TypeBuilder<PlayerController>& t);

  Vec3 Velocity() const;
  bool Grounded() const { return m_IsGrounded; }
  bool Jumping() const { return m_Jumping; }
  bool Running() const { return movementSettings.m_Running; }

  /// Takes the rule break when `amount` is at least the current guilt.
  void ResetGuilt(const std::string& type, float amount);
  /// Counts the guilt down by the frame time.
  void GuiltCheck();
  /// The speed factor for the ground's slope.
  float SlopeMultiplier() const;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void RotateView();
  void GroundCheck();
  void StickToGroundHelper();
  Vec2 GetInput();
  void Move(Vec2 input);
  void ApplyGroundState(Vec2 input);
  /// Casts the capsule's sphere down `reach` below the capsule's bottom.
  bool CastDown(float reach, Vec3& normal) const;
};

}  // namespace sn
