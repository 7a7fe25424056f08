/*
 * Keeps a door's collision, look, sound and navigation obstacle in step with two flags, bDoorOpen
 * and bDoorLocked, and two timers. Update runs the timers and the player's action, while trigger
 * contacts open the door for characters. Both ways end in OpenDoor, which restarts the open timer,
 * and Close undoes it when that timer ends. SyncObstacle derives the obstacle's state from the
 * flags, so it has to run after they change.
 */
#include "game/doors/DoorScript.h"

#include "game/characters/VarnoScript.h"
#include "game/control/DataBase.h"
#include "game/player/PlayerScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace sn {

void DoorScript::Describe(TypeBuilder<DoorScript>& t) {
  t.Field("openingDistance", &DoorScript::openingDistance)
      .Field("player", &DoorScript::player)
      .Field("varno", &DoorScript::varno)
      .Field("barrier", &DoorScript::barrier)
      .Field("trigger", &DoorScript::trigger)
      .Field("invisibleBarrier", &DoorScript::invisibleBarrier)
      .Field("inside", &DoorScript::inside)
      .Field("outside", &DoorScript::outside)
      .Field("doorOpen", &DoorScript::doorOpen)
      .Field("doorClose", &DoorScript::doorClose)
      .Field("closed", &DoorScript::closed)
      .Field("open", &DoorScript::open)
      .Field("bDoorOpen", &DoorScript::bDoorOpen)
      .Field("bDoorLocked", &DoorScript::bDoorLocked)
      .Field("openTime", &DoorScript::openTime)
      .Field("lockTime", &DoorScript::lockTime)
      .Field("myAudio", &DoorScript::myAudio)
      .Field("mask", &DoorScript::mask)
      .Field("db", &DoorScript::db)
      .Field("obstacle", &DoorScript::obstacle)
      .Message("OpenDoor", &DoorScript::OpenDoor)
      .Message("LockDoor", &DoorScript::LockDoor)
      .Message("UnlockDoor", &DoorScript::UnlockDoor);
}

void DoorScript::Start() {
  if (DataBase* registry = DataBase::instance.get()) {
    if (registry->player) player = &registry->player->transform();
    varno = registry->varno;
  }
  myAudio = GetComponent<AudioSource>();
  SyncObstacle();
}

void DoorScript::Update() {
  const float dt = time().deltaTime();
  // The lock is counted down before the action is tested, so a press in the very frame the lock
  // ends already opens the door.
  CountDownLock(dt);
  if (openTime > 0) openTime -= dt;
  // Closing comes before the action test. A press in the frame the timer runs out therefore shuts
  // the door and opens it again at once, with both sounds requested.
  if (bDoorOpen && openTime <= 0) Close();
  if (ActionOpensDoor()) {
    if (varno && varno->isActiveAndEnabled()) varno->Hear(transform().position(), kNoisePriority);
    OpenDoor();
  }
  SyncObstacle();
}

// The flag falls one frame after the time is used up. With 0.02 s left and frames of 0.016 s,
// lockTime goes to 0.004, then to -0.012, and the third frame unlocks. A lock flag set without any
// time is cleared by the next Update.
void DoorScript::CountDownLock(float dt) {
  if (lockTime > 0) {
    lockTime -= dt;
  } else if (bDoorLocked) {
    bDoorLocked = false;
  }
}

void DoorScript::Close() {
  SetBarriers(true);
  bDoorOpen = false;
  SetLook(closed);
  Play(doorClose);
}

bool DoorScript::ActionOpensDoor() const {
  if (time().timeScale() == 0 || bDoorLocked) return false;
  if (!action_.Down(engine())) return false;
  Camera* camera = Camera::Main(engine());
  PhysicsWorld* physics = engine().GetService<PhysicsWorld>();
  if (!camera || !physics || !player || !trigger) return false;
  const Transform& view = camera->transform();
  RaycastHit hit;
  if (!physics->Raycast(view.position(), view.forward(), hit, openingDistance, mask)) return false;
  // The collider reported by the ray must be this door's own trigger, so something else in the
  // line of sight stops the action.
  if (hit.collider != trigger.get()) return false;
  // The ray starts at the camera, so its length limit alone does not bound how far the player
  // stands from the door.
  return math::Distance(player->position(), transform().position()) < openingDistance;
}

void DoorScript::OnTriggerEnter(Collider& other) {
  if (db) Log::Info("Enter " + other.name() + " " + other.tag());
  OpenByCharacter(other);
}

// Repeated contact keeps resetting the open timer, so the door does not shut on a character still
// standing in the trigger.
void DoorScript::OnTriggerStay(Collider& other) {
  if (db) Log::Info("Stay " + other.ToText() + " " + other.tag());
  OpenByCharacter(other);
}

void DoorScript::OpenByCharacter(const Collider& other) {
  if (!bDoorLocked && other.CompareTag("NPC")) OpenDoor();
}

// The lock is not consulted here; ActionOpensDoor and OpenByCharacter check it before calling. The
// sound has to be decided before bDoorOpen is set, or it would never play.
void DoorScript::OpenDoor() {
  if (!bDoorOpen) Play(doorOpen);
  SetBarriers(false);
  bDoorOpen = true;
  SetLook(open);
  openTime = kOpenSeconds;
  SyncObstacle();
}

// The new time replaces what was left of an earlier lock instead of adding to it. An open door is
// not shut by this.
void DoorScript::LockDoor(float time) {
  bDoorLocked = true;
  lockTime = time;
  SyncObstacle();
}

void DoorScript::UnlockDoor() {
  bDoorLocked = false;
  SyncObstacle();
}

void DoorScript::SetBarriers(bool blocking) {
  if (barrier) barrier->SetEnabled(blocking);
  if (invisibleBarrier) invisibleBarrier->SetEnabled(blocking);
}

void DoorScript::SetLook(const AssetRef<Material>& look) {
  if (inside) inside->SetSharedMaterial(look);
  if (outside) outside->SetSharedMaterial(look);
}

void DoorScript::Play(const AssetRef<AudioClip>& clip) {
  if (myAudio && clip) myAudio->PlayOneShot(clip, 1);
}

// A locked door that has shut is a wall for the characters' paths; an open one never is, so a
// door locked while open lets them through until it closes.
void DoorScript::SyncObstacle() {
  if (!obstacle) return;
  const bool blocking = bDoorLocked && !bDoorOpen;
  // Update calls this every frame, so the state is compared first and SetActive runs only on a
  // real change.
  if (obstacle->activeSelf() != blocking) obstacle->SetActive(blocking);
}

}  // namespace sn
