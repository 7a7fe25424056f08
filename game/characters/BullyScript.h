#pragma once
// BullyScript: the bully who blocks a hallway. He never walks. Every 30 to 60 seconds of
// scaled time he appears at a hallway location of his wander selector (one at least 30 units
// from the player when one of the draws gives it), taunts once when the player comes into view
// within 30 units, and waits for the player to walk into his trigger volume:
//   an item in any slot   one slot is drawn (the middle one twice as likely), emptied through
//                         the controller's LoseItem, a thank-you plays and he vanishes;
//   empty hands           the refusal plays and the pass button shows until the player leaves;
//                         the button's Pass (an interstitial ad first) or DoPass sends him away.
// After 90 seconds of standing he also vanishes, on the first frame that finds the player 30
// units or more away. Vanishing drops him 20 units below his spot and draws a new wait.
//
// A player touches him with two colliders (body and trigger) that enter one after the other;
// only the first one in counts, and the button hides when the last one is out.

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Engine.h"

namespace sn {

class AILocationSelectorScript;
class Animator;
class AudioSource;
class Collider;
class GameControllerScript;
class Renderer;

class BullyScript : public Component {
  SN_COMPONENT(BullyScript, Component)

 public:
  /// Bounds of the wait before each appearance, seconds.
  static constexpr float kMinWait = 30;
  static constexpr float kMaxWait = 60;
  /// Seconds of standing after which he leaves once the player is far.
  static constexpr float kStandTime = 90;
  /// Appearing, taunting and leaving all measure this distance from the player.
  static constexpr float kFar = 30;
  /// Locations drawn per appearance at most.
  static constexpr int kPlacementDraws = 21;
  /// How far below his spot he waits.
  static constexpr float kHideDepth = 20;

  Ref<Transform> player;
  Ref<GameControllerScript> gc;
  Ref<Renderer> bullyRenderer;  ///< his figure; the taunt needs it in a camera's view
  Ref<Transform> wanderTarget;  ///< the wander selector's marker
  Ref<AILocationSelectorScript> wanderer;
  float waitTime = 0;            ///< seconds until he appears
  float activeTime = 0;          ///< seconds since he appeared
  bool active = false;           ///< he stands in a hallway
  bool spoken = false;           ///< the taunt has played in this appearance
  Ref<AudioSource> audioDevice;  ///< looked up at start
  std::vector<AssetRef<AudioClip>> aud_Taunts = std::vector<AssetRef<AudioClip>>(2);
  std::vector<AssetRef<AudioClip>> aud_Thanks = std::vector<AssetRef<AudioClip>>(2);
  AssetRef<AudioClip> aud_Denied;
  Ref<GameObject> btnPass;      ///< shown while an empty-handed player stands at him
  Ref<Animator> bullyAnimator;  ///< optional: gets the trigger "taunt" when he speaks
  int playerContacts = 0;       ///< the player's colliders inside his volume

  static void Describe(TypeBuilder<BullyScript>& t);

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  /// Places him at a hallway location and makes him stand there.
  void Activate();
  /// Drops him out of sight and draws the next wait.
  void Reset();
  /// The pass button: an interstitial ad, then Reset.
  void Pass();
  /// The pass button without the ad.
  void DoPass();

  /// Where Activate puts him: up to kPlacementDraws hallway draws, the first one kFar or more
  /// from the player; when none is, the farthest of those drawn. His own position when there
  /// is no selector.
  Vec3 AppearanceSpot();

 private:
  bool TauntDue() const;
  void Speak(const AssetRef<AudioClip>& clip);
  /// One of two clips, each equally likely; the only one of a shorter list.
  AssetRef<AudioClip> OneOf(const std::vector<AssetRef<AudioClip>>& clips);
  /// A slot holding an item, drawn as the game's random integer in [0, 2] until one is filled;
  /// -1 when all are empty.
  int DrawFilledSlot();
};

}  // namespace sn
