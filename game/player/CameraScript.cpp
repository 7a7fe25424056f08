/*
 * Update turns input into state (lookBehind, or the hop's velocity and height) and LateUpdate
 * turns that state into the camera's pose, measured from the player's body. Start must run first,
 * because offset is taken there from the scene's placement. PlayerScript's jumpRope and gameOver
 * flags choose between following, hopping and the close-up.
 */
#include "game/player/CameraScript.h"

#include "game/player/PlayerScript.h"
#include "input/InputManager.h"

namespace sn {

void CameraScript::Describe(TypeBuilder<CameraScript>& t) {
  t.Field("player", &CameraScript::player)
      .Field("ps", &CameraScript::ps)
      .Field("varno", &CameraScript::varno)
      .Field("initVelocity", &CameraScript::initVelocity)
      .Field("velocity", &CameraScript::velocity)
      .Field("gravity", &CameraScript::gravity)
      .Field("lookBehind", &CameraScript::lookBehind)
      .Field("offset", &CameraScript::offset)
      .Field("jumpHeight", &CameraScript::jumpHeight)
      .Field("jumpHeightV3", &CameraScript::jumpHeightV3);
}

void CameraScript::Start() {
  if (GameObject* p = player.get()) offset = transform().position() - p->transform().position();
}

void CameraScript::Update() {
  const PlayerScript* script = ps.get();
  InputManager& input = InputManager::Instance(engine());
  if (script && script->jumpRope) {
    const float dt = time().deltaTime();
    // Speed changes before height: with velocity 5, gravity 10 and a 0.1 s frame, velocity becomes
    // 4 and the height grows by 0.4.
    velocity -= gravity * dt;
    jumpHeight += velocity * dt;
    if (jumpHeight <= 0) {
      // Only the height is clamped; velocity keeps falling on the ground, so a jump has to assign
      // initVelocity, not add it.
      jumpHeight = 0;
      if (input.GetButtonDown("Jump")) velocity = initVelocity;  // only from the ground
    }
    jumpHeightV3 = Vec3(0, jumpHeight, 0);
  } else {
    lookBehind = input.GetButton("Look Behind") ? 180 : 0;
  }
}

void CameraScript::LateUpdate() {
  GameObject* p = player.get();
  if (!p) return;
  const Transform& body = p->transform();
  const PlayerScript* script = ps.get();
  const bool jumping = script && script->jumpRope;
  const bool caught = script && script->gameOver;
  transform().SetPosition(body.position() + offset);
  // Being caught outranks the rope, so a catch in mid-hop still gives the close-up.
  if (!jumping && !caught) {
    transform().SetRotation(body.rotation() *
                            math::FromEuler(Vec3(0, static_cast<float>(lookBehind), 0)));
  } else if (caught) {
    // Without a teacher in the scene the camera keeps following the player.
    const Transform* teacher = varno.get();
    if (!teacher) return;
    const Vec3 face = teacher->position() + Vec3(0, kFaceHeight, 0);
    transform().SetPosition(face + teacher->forward());
    transform().LookAt(face);
  } else {
    transform().SetPosition(body.position() + offset + jumpHeightV3);
    transform().SetRotation(body.rotation());
  }
}

}  // namespace sn
