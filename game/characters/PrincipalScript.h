#pragma once
// PrincipalScript: the principal, who patrols the school and punishes rule breaks. The player
// carries a guilt (seconds) and a rule name; while the principal sees a guilty player without a
// break for kSightSeconds he turns angry, names the rule aloud (his announcement queue) and
// chases the player. On contact outside his office he takes the player to detention: both are
// put at their detention spots in the office, the office door is locked for the lock time of
// the detentions served so far (the last entry for every later one), he announces the sentence
// and the teacher hears it as a loud noise. After a detention he stands for coolDown seconds,
// then wanders off; inside the office trigger volume he sees no rule breaks.
//
// Sight is a ray from sightHeight above his feet, level toward the player, against `mask`; the
// player is seen when the first thing it meets is tagged "Player".

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/physics/LayerMask.h"
#include "platform/scene/Engine.h"

namespace sn {

class AILocationSelectorScript;
class Animator;
class AudioQueueScript;
class AudioSource;
class Collider;
class DoorScript;
class NavMeshAgent;
class PlayerScript;
class VarnoScript;

class PrincipalScript : public Component {
  SN_COMPONENT(PrincipalScript, Component)

 public:
  /// Seconds a rule break must be seen without a break before he turns angry.
  static constexpr float kSightSeconds = 0.5f;
  /// The highest count of detentions; every later one repeats the last sentence.
  static constexpr int kMaxDetentions = 4;
  /// Priority of the noise a detention makes for the teacher.
  static constexpr float kDetentionNoise = 5;
  /// Seconds he rests in the office after a detention.
  static constexpr float kRestSeconds = 5;
  /// A wander target is taken only when the agent is at most this fast.
  static constexpr float kSlowSpeed = 1;

  bool seesRuleBreak = false;
  Ref<Transform> player;
  Ref<PlayerScript> playerScript;
  Ref<VarnoScript> varnoScript;
  Ref<Transform> wanderTarget;  ///< the wander selector's own transform
  Ref<AILocationSelectorScript> wanderer;
  Ref<DoorScript> officeDoor;
  float coolDown = 0;           ///< seconds before a new wander target may be taken
  float timeSeenRuleBreak = 0;  ///< how long the current rule break has been seen
  bool angry = false;           ///< chasing the player
  bool inOffice = false;        ///< inside the office trigger volume
  int detentions = 0;           ///< detentions served, 0 to kMaxDetentions
  std::vector<int> lockTime{15, 30, 45, 60, 99};  ///< seconds of each detention
  std::vector<AssetRef<AudioClip>> audTimes = std::vector<AssetRef<AudioClip>>(5);
  std::vector<AssetRef<AudioClip>> audScolds = std::vector<AssetRef<AudioClip>>(3);
  AssetRef<AudioClip> audDetention;
  AssetRef<AudioClip> audNoDrinking;
  AssetRef<AudioClip> audNoEating;
  AssetRef<AudioClip> audNoFaculty;
  AssetRef<AudioClip> audNoRunning;
  AssetRef<AudioClip> audNoEscaping;
  AssetRef<AudioClip> aud_Whistle;
  AssetRef<AudioClip> aud_Delay;
  Ref<NavMeshAgent> agent;                             ///< looked up before the first frame
  Ref<AudioQueueScript> audioQueue;                    ///< looked up before the first frame
  Ref<AudioSource> quietAudioDevice;                   ///< plays the whistle
  LayerMask mask = LayerMask::DefaultRaycastLayers();  ///< layers the sight ray can hit
  float sightHeight = 0;         ///< the sight ray's height above his position
  Vec3 principalSpot{0, 0, -4};  ///< where he stands at a detention
  Vec3 playerSpot{0, 0, -2};     ///< where the player stands at a detention
  Ref<Animator> animator;        ///< receives the bools "walking" and "angry"

  static void Describe(TypeBuilder<PrincipalScript>& t);

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  /// Heads for the player's position.
  void TargetPlayer();
  /// Takes a new wander target, walks again, and now and then whistles.
  void Wander();
  /// Names the rule the player broke: the queue is cleared and the rule's line queued.
  void CorrectPlayer();

  /// The rule line for a guilt type (null for a type without one).
  const AssetRef<AudioClip>* RuleLine(const std::string& guiltType) const;
  /// The lock time of the next detention, in seconds.
  int NextLockTime() const;

 private:
  bool SeesRuleBreak() const;
  void SendToDetention();
  void Queue(const AssetRef<AudioClip>* clip);
  int DetentionIndex() const;
};

}  // namespace sn
