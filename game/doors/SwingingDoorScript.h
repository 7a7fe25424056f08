#pragma once
// SwingingDoorScript: one of the hallway's swinging doors. It stays shut (counted as locked)
// until the controller's notebook count exceeds 1; before that a player walking into it hears
// a voice line. Once open for traffic it lets everyone through, shows the open look while
// something stands in its trigger and for two seconds after, and the player passing is a noise
// the teacher hears (priority 1). LockDoor (the door-lock item, 15 s) blocks the player with
// `barrier` and the characters' navigation with `obstacle`. The voice line and the opening
// sound are skipped while the door's own audio source is playing.

#include "platform/audio/AudioClip.h"
#include "platform/render/Material.h"
#include "platform/scene/Engine.h"

namespace sn {

class AudioSource;
class Collider;
class GameControllerScript;
class MeshRenderer;
class VarnoScript;

class SwingingDoorScript : public Component {
  SN_COMPONENT(SwingingDoorScript, Component)

 public:
  /// Seconds the open look lasts after the last physics step something stood in the trigger.
  static constexpr float kOpenSeconds = 2;
  /// Priority of the noise the player makes passing the door.
  static constexpr float kNoisePriority = 1;
  /// Notebooks the player must hold (more than this) before the door opens for traffic.
  static constexpr int kGateNotebooks = 1;

  Ref<GameControllerScript> gc;  ///< taken from DataBase before the first frame
  Ref<VarnoScript> varno;        ///< taken from DataBase before the first frame
  Ref<Collider> barrier;         ///< blocks the player while locked
  Ref<GameObject> obstacle;      ///< active while locked: blocks the characters' navigation
  Ref<Collider> trigger;
  Ref<MeshRenderer> inside;
  Ref<MeshRenderer> outside;
  AssetRef<Material> closed;
  AssetRef<Material> open;
  AssetRef<Material> locked;
  AssetRef<AudioClip> doorOpen;
  AssetRef<AudioClip> varnoDoor;  ///< the voice line for a player who comes too early
  float openTime = 0;
  float lockTime = 0;
  bool bDoorOpen = false;
  bool bDoorLocked = false;
  bool requirementMet = false;
  Ref<AudioSource> myAudio;  ///< looked up before the first frame

  static void Describe(TypeBuilder<SwingingDoorScript>& t);

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;

  /// Blocks the door for `time` seconds and shows the locked look.
  void LockDoor(float time);
  /// Opens the door for traffic and shows the closed look.
  void UnlockDoor();

 private:
  int Notebooks() const;
  void SetLook(const AssetRef<Material>& look);
  bool PlayUnlessBusy(const AssetRef<AudioClip>& clip);
};

}  // namespace sn
