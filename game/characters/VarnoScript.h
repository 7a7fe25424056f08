#pragma once
// VarnoScript: the teacher who hunts the player. Once chase mode activates its object, it walks
// the navigation mesh in steps: each step is announced by a slap (sound and animator trigger)
// and followed by ten physics steps of movement; the pause between steps is baseTime minus the
// anger, never below half a second. Its destination comes from three sources:
//   wandering   the wander marker, picked through the wander selector (currentPriority 0)
//   a noise     Hear(location, priority), unless deaf or the priority is below the current one
//   the player  whenever a ray from two units above the teacher reaches the player first
// There is no arrival test: a teacher that has not moved since its last step, once its
// cool-down has run out, takes a new wander target (the stuck test).
//
// Catching is the player's business: its trigger reacts to the object named "Varno".

#include "platform/audio/AudioClip.h"
#include "platform/physics/LayerMask.h"
#include "platform/scene/Engine.h"

namespace sn {

class AILocationSelectorScript;
class Animator;
class AudioSource;
class NavMeshAgent;
class PhysicsWorld;

class VarnoScript : public Component {
  SN_COMPONENT(VarnoScript, Component)

 public:
  /// Movement bursts last this many physics steps.
  static constexpr float kMoveFrames = 10;
  /// The shortest pause between steps, in seconds.
  static constexpr float kMinimumPause = 0.5f;
  /// GoAway puts the teacher at least this far from the player.
  static constexpr float kGoAwayDistance = 30;
  /// The stuck test: squared distance below which the teacher counts as not having moved.
  static constexpr float kStuckDistanceSquared = 9.9999994e-11f;

  float baseTime = 3;         ///< pause between steps at zero anger, seconds
  float speed = 20;           ///< agent speed during a movement burst, units per second
  float timeToMove = 0;       ///< seconds until the next step
  float varnoAnger = 0;       ///< current anger; GetAngry raises it, GoAway lowers it
  float angerRate = 0.5f;     ///< anger added per unit passed to GetAngry
  float moveFrames = 0;       ///< physics steps left in the current burst
  float currentPriority = 0;  ///< priority of the noise being followed
  bool antiHearing = false;   ///< deaf
  float antiHearingTime = 0;  ///< seconds of deafness left
  Ref<Transform> player;
  Ref<Transform> wanderTarget;  ///< the wander selector's own transform
  Ref<AILocationSelectorScript> wanderer;
  Ref<AudioSource> varnoAudio;  ///< looked up before the first frame
  AssetRef<AudioClip> slap;
  Ref<Animator> varnoAnimator;  ///< receives the trigger "slap"
  float coolDown = 0;           ///< seconds during which the stuck test is skipped
  Vec3 previous{0};             ///< position at the last step
  Ref<NavMeshAgent> agent;      ///< looked up before the first frame
  LayerMask mask = LayerMask::DefaultRaycastLayers();  ///< layers the sight ray can hit

  static void Describe(TypeBuilder<VarnoScript>& t);

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  /// Adds angerRate * value to the anger (no upper bound).
  void GetAngry(float value);
  /// A noise at `soundLocation`: followed unless deaf or `priority` < currentPriority.
  void Hear(Vec3 soundLocation, float priority);
  /// Wanders off, then is deaf for `t` seconds.
  void ActivateAntiHearing(float t);
  /// Lowers the anger by `a` (not below 0) and warps the teacher to a wander location at least
  /// 30 units from the player (see GoAwaySpot), then wanders.
  void GoAway(float a);
  /// Takes a new wander target as destination.
  void Wander();
  /// Heads for the player's position.
  void TargetPlayer();
  /// One step: stuck test, burst, next pause, slap.
  void Move();

  /// Where GoAway sends the teacher: its own position when already 30 units or more from the
  /// player; else wander locations drawn until one is that far. When the list holds no such
  /// location the draw could never end, so the farthest location is taken instead (with a
  /// warning); the search is also capped, falling back to the first far location in list order.
  Vec3 GoAwaySpot();

 private:
  void SetDestination(Vec3 target);

  PhysicsWorld* physics_ = nullptr;  // looked up until found: services last as long as the engine
};

}  // namespace sn
