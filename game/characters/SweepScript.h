#pragma once
// SweepScript: the sweeper "Vodoz Erori". Its home is where it stands when it first runs.
// Every t1 to t2 seconds (30 to 60) it sets out: the announcement plays and it drives to
// hallway locations of its wander selector, taking the next one each time it has come to rest
// (agent speed 0.1 or less, no headway for a second, or at the end of its path) with its
// one-second cool-down over, whether it arrived or is blocked. The physics step
// after the fifth draw turns it home, so an outing visits four hallway locations; the next wait
// starts counting as it turns home.
//
// It only drives and plays its sounds. The sweeping is done by those it touches: the player
// and every character with a push receiver take on its agent's velocity while they stay in its
// trigger volume, which they recognise by this object's name.

#include "platform/audio/AudioClip.h"
#include "platform/scene/Engine.h"

namespace sn {

class AILocationSelectorScript;
class Animator;
class AudioSource;
class Collider;
class NavMeshAgent;

class SweepScript : public Component {
  SN_COMPONENT(SweepScript, Component)

 public:
  /// Hallway targets drawn per outing; the last one is replaced at once by the way home.
  static constexpr int kWandersPerOuting = 5;
  /// Below this speed the sweeper counts as at rest.
  static constexpr float kRestSpeed = 0.1f;
  /// This close to the end of its path the sweeper counts as at rest whatever its speed.
  static constexpr float kArrived = 0.25f;
  /// Staying within this distance for kHeldTime seconds counts as being at rest.
  static constexpr float kHeldDistance = 0.5f;
  static constexpr float kHeldTime = 1;

  Ref<Transform> wanderTarget;  ///< the wander selector's marker
  Ref<AILocationSelectorScript> wanderer;
  float coolDown = 0;             ///< seconds before the next hallway target may be taken
  float waitTime = 0;             ///< seconds until the next outing
  int wanders = 0;                ///< hallway targets taken in this outing
  bool active = false;            ///< an outing is under way
  Vec3 origin{0};                 ///< home, recorded before the first frame
  AssetRef<AudioClip> aud_Sweep;  ///< someone entered the volume
  AssetRef<AudioClip> aud_Intro;  ///< an outing begins
  Ref<NavMeshAgent> agent;        ///< looked up before the first frame
  Ref<AudioSource> audioDevice;   ///< looked up before the first frame
  float t1 = 30;                  ///< shortest wait, seconds
  float t2 = 60;                  ///< longest wait, seconds
  Ref<AudioSource> motor;         ///< optional: a loop that runs while out or moving
  Ref<Animator> sweeperAnimator;  ///< optional: bool "moving" while the sweeper moves

  static void Describe(TypeBuilder<SweepScript>& t);

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;

  /// Takes the next hallway target.
  void Wander();
  /// Ends the outing: home as destination and a new wait.
  void GoHome();

 private:
  bool AtRest() const;
  bool Moving() const;
  void ShowMotion();

  void TrackProgress();

  Vec3 heldAt_{0};     // where it last made headway
  float heldFor_ = 0;  // seconds it has stayed within kHeldDistance of heldAt_
};

}  // namespace sn
