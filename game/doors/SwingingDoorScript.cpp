/*
 * Combines a one-time notebook gate with a timed lock, both expressed through bDoorLocked. Update
 * opens the gate, runs the two timers and restores the closed look, while the trigger callbacks
 * handle sound, noise and the open look. LockDoor and UnlockDoor switch the barrier, the obstacle
 * and the material together, so changing the flag alone leaves those three as they were.
 */
#include "game/doors/SwingingDoorScript.h"

#include "game/characters/VarnoScript.h"
#include "game/control/DataBase.h"
#include "game/control/GameControllerScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

namespace sn {

void SwingingDoorScript::Describe(TypeBuilder<SwingingDoorScript>& t) {
  t.Field("gc", &SwingingDoorScript::gc)
      .Field("varno", &SwingingDoorScript::varno)
      .Field("barrier", &SwingingDoorScript::barrier)
      .Field("obstacle", &SwingingDoorScript::obstacle)
      .Field("trigger", &SwingingDoorScript::trigger)
      .Field("inside", &SwingingDoorScript::inside)
      .Field("outside", &SwingingDoorScript::outside)
      .Field("closed", &SwingingDoorScript::closed)
      .Field("open", &SwingingDoorScript::open)
      .Field("locked", &SwingingDoorScript::locked)
      .Field("doorOpen", &SwingingDoorScript::doorOpen)
      .Field("varnoDoor", &SwingingDoorScript::varnoDoor)
      .Field("openTime", &SwingingDoorScript::openTime)
      .Field("lockTime", &SwingingDoorScript::lockTime)
      .Field("bDoorOpen", &SwingingDoorScript::bDoorOpen)
      .Field("bDoorLocked", &SwingingDoorScript::bDoorLocked)
      .Field("requirementMet", &SwingingDoorScript::requirementMet)
      .Field("myAudio", &SwingingDoorScript::myAudio)
      .Message("LockDoor", &SwingingDoorScript::LockDoor)
      .Message("UnlockDoor", &SwingingDoorScript::UnlockDoor);
}

void SwingingDoorScript::Start() {
  if (DataBase* registry = DataBase::instance.get()) {
    gc = registry->gameController;
    varno = registry->varno;
  }
  myAudio = GetComponent<AudioSource>();
  // Only the flag is set, so the barrier, obstacle and material keep the state the scene gave them
  // until UnlockDoor or LockDoor runs.
  bDoorLocked = true;
}

void SwingingDoorScript::Update() {
  const float dt = time().deltaTime();
  // With a gate of 1, the second notebook meets the condition. requirementMet then stays set, so
  // this unlock happens once.
  if (!requirementMet && Notebooks() > kGateNotebooks) {
    requirementMet = true;
    UnlockDoor();
  }
  if (openTime > 0) openTime -= dt;
  if (lockTime > 0) {
    // The end of a timed lock unlocks only if the notebook gate has been passed; before that the
    // door stays locked with lockTime run out.
    lockTime -= dt;
  } else if (bDoorLocked && requirementMet) {
    UnlockDoor();
  }
  // A locked door skips this, which keeps the locked material from being replaced by the closed
  // one. bDoorOpen stays set meanwhile and is cleared once the lock ends.
  if (openTime <= 0 && bDoorOpen && !bDoorLocked) {
    bDoorOpen = false;
    SetLook(closed);
  }
}

void SwingingDoorScript::OnTriggerEnter(Collider& other) {
  const bool player = other.CompareTag("Player");
  // The gate is tested before the lock, so a player who comes too early gets the voice line, while
  // other colliders go on to the lock test.
  if (Notebooks() <= kGateNotebooks && player) {
    PlayUnlessBusy(varnoDoor);
    return;
  }
  if (bDoorLocked) return;
  PlayUnlessBusy(doorOpen);
  // The noise does not depend on whether the opening sound could start.
  if (player && varno && varno->isActiveAndEnabled()) {
    varno->Hear(transform().position(), kNoisePriority);
  }
}

void SwingingDoorScript::OnTriggerStay(Collider& /*other*/) {
  if (bDoorLocked) return;
  bDoorOpen = true;
  SetLook(open);
  openTime = kOpenSeconds;
}

void SwingingDoorScript::LockDoor(float time) {
  if (barrier) barrier->SetEnabled(true);
  if (obstacle) obstacle->SetActive(true);
  bDoorLocked = true;
  lockTime = time;
  SetLook(locked);
}

void SwingingDoorScript::UnlockDoor() {
  if (barrier) barrier->SetEnabled(false);
  if (obstacle) obstacle->SetActive(false);
  bDoorLocked = false;
  SetLook(closed);
}

// Without a controller the count is 0, so the gate stays shut.
int SwingingDoorScript::Notebooks() const {
  return gc ? gc->notebooks : 0;
}

void SwingingDoorScript::SetLook(const AssetRef<Material>& look) {
  if (inside) inside->SetSharedMaterial(look);
  if (outside) outside->SetSharedMaterial(look);
}

bool SwingingDoorScript::PlayUnlessBusy(const AssetRef<AudioClip>& clip) {
  if (!myAudio || !clip || myAudio->isPlaying()) return false;
  myAudio->PlayOneShot(clip, 1);
  return true;
}

}  // namespace sn
