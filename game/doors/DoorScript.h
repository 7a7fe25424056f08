#pragma once
// DoorScript: a classroom door (and the principal's office door). The player opens it with
// "Action" while the look ray, limited to openingDistance and `mask`, hits the door's trigger
// and the player stands strictly closer than openingDistance; that is a noise the teacher hears
// (priority 1). A character (tag "NPC") in the trigger opens it silently on every physics step.
// It closes by itself three seconds after it was last opened, whatever the lock. A locked door
// ignores the action button and characters; the lock ends on the first frame that finds
// lockTime at or below 0. The door is drawn by two faces whose material is swapped between
// `closed` and `open`; `barrier` and `invisibleBarrier` block passage while it is closed, and
// `obstacle` (when set) closes the doorway on the navigation mesh while the door is locked.

#include "input/ButtonReader.h"
#include "platform/audio/AudioClip.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Material.h"
#include "platform/scene/Engine.h"

namespace sn {

class AudioSource;
class Collider;
class MeshRenderer;
class VarnoScript;

class DoorScript : public Component {
  SN_COMPONENT(DoorScript, Component)

 public:
  /// Seconds a door stays open after the last OpenDoor.
  static constexpr float kOpenSeconds = 3;
  /// Priority of the noise a door opened by the player makes.
  static constexpr float kNoisePriority = 1;

  float openingDistance = 15;      ///< reach of the action ray; the player must be strictly closer
  Ref<Transform> player;           ///< taken from DataBase before the first frame
  Ref<VarnoScript> varno;          ///< taken from DataBase before the first frame
  Ref<Collider> barrier;           ///< blocks passage while closed
  Ref<Collider> trigger;           ///< what the action ray must hit; where characters are detected
  Ref<Collider> invisibleBarrier;  ///< switched together with barrier
  Ref<MeshRenderer> inside;
  Ref<MeshRenderer> outside;
  AssetRef<AudioClip> doorOpen;
  AssetRef<AudioClip> doorClose;
  AssetRef<Material> closed;
  AssetRef<Material> open;
  bool bDoorOpen = false;
  bool bDoorLocked = false;
  float openTime = 0;        ///< seconds until the door closes
  float lockTime = 0;        ///< seconds of lock left (keeps counting after an early unlock)
  Ref<AudioSource> myAudio;  ///< looked up before the first frame
  LayerMask mask = LayerMask::DefaultRaycastLayers();  ///< layers the action ray can hit
  bool db = false;                                     ///< log trigger contacts
  Ref<GameObject> obstacle;  ///< active while locked: closes the doorway for navigation

  static void Describe(TypeBuilder<DoorScript>& t);

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;

  /// Opens the door (sound only when it was closed) and restarts the three-second timer.
  void OpenDoor();
  /// Locks the door for `time` seconds.
  void LockDoor(float time);
  /// Clears the lock flag; lockTime keeps counting.
  void UnlockDoor();

 private:
  void CountDownLock(float dt);
  void Close();
  bool ActionOpensDoor() const;
  void OpenByCharacter(const Collider& other);
  void SetBarriers(bool blocking);
  void SetLook(const AssetRef<Material>& look);
  void Play(const AssetRef<AudioClip>& clip);
  void SyncObstacle();

  ButtonReader action_{"Action"};
};

}  // namespace sn
