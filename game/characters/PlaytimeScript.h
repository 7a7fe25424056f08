#pragma once
// PlaytimeScript: the jump-rope girl ("Zadaradi"). She wanders the school at speed 15, with one
// of her wandering lines at each new target, and runs at the player (speed 25) whenever her
// sight ray reaches the player within 80 units. Touching her starts the jump-rope game: that is
// the player's business (its trigger reacts to the object named "Zadaradi" while playCool is
// over). While the game runs she steps out of the way, 10 units or more from the player, and
// stands still; afterwards she ignores the player for 15 seconds (playCool).
//
// Her sight ray starts `sightHeight` above her feet and aims at the same height above the
// player's feet, so it runs level above the floor instead of along it.

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/physics/LayerMask.h"
#include "platform/scene/Engine.h"

namespace sn {

class AILocationSelectorScript;
class AudioSource;
class NavMeshAgent;
class PlayerScript;

class PlaytimeScript : public Component {
  SN_COMPONENT(PlaytimeScript, Component)

 public:
  static constexpr float kWanderSpeed = 15;
  static constexpr float kChaseSpeed = 25;
  /// She sees the player up to this distance.
  static constexpr float kSightRange = 80;
  /// Seconds of rest after a game (held while it runs).
  static constexpr float kPlayCool = 15;
  /// While a game runs she stands at least this far from the player.
  static constexpr float kOutOfTheWay = 10;

  bool playerSeen = false;  ///< seen since the last wander target
  int audVal = 0;           ///< the wandering line played last
  Ref<Transform> player;
  Ref<PlayerScript> ps;
  Ref<Transform> wanderTarget;  ///< the wander selector's marker
  Ref<AILocationSelectorScript> wanderer;
  float coolDown = 0;            ///< seconds before she may take a new wander target
  float playCool = 0;            ///< seconds she ignores the player; read by the player
  bool playerSpotted = false;    ///< aud_LetsPlay played since the last wander target
  bool jumpRopeStarted = false;  ///< she has stepped away for the game now running
  Ref<NavMeshAgent> agent;       ///< looked up before the first frame
  std::vector<AssetRef<AudioClip>> aud_Numbers = std::vector<AssetRef<AudioClip>>(10);
  std::vector<AssetRef<AudioClip>> aud_Random = std::vector<AssetRef<AudioClip>>(2);
  AssetRef<AudioClip> aud_Oops;
  AssetRef<AudioClip> aud_LetsPlay;
  AssetRef<AudioClip> aud_Congrats;
  AssetRef<AudioClip> aud_ReadyGo;
  Ref<AudioSource> audioDevice;  ///< looked up before the first frame; the game talks on it too
  LayerMask mask = LayerMask::DefaultRaycastLayers();  ///< layers her sight ray can hit
  float sightHeight = 1.2f;  ///< height of her sight ray above both characters' feet

  static void Describe(TypeBuilder<PlaytimeScript>& t);

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  /// Takes a new wander target, at wandering speed, with a wandering line.
  void Wander();
  /// Runs at the player; her invitation plays once per sighting spell.
  void TargetPlayer();
  /// Whether her sight ray reaches the player now (within range, her rest over).
  bool SeesPlayer() const;
  /// Where she steps while a game runs: the first wander location 10 units or more from the
  /// player, else the point 10 units behind her.
  Vec3 OutOfTheWaySpot() const;
  /// Her audio source (the one looked up, or her object's own before her first frame).
  AudioSource* Voice();

 private:
  void StepAside();
  void PlayOnce(const AssetRef<AudioClip>& clip);
};

}  // namespace sn
