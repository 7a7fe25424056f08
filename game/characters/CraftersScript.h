#pragma once
// CraftersScript: the shy cardboard crafters. Calm, they walk wherever the trigger zones send
// them (GiveLocation) and are drawn only when they are close to where they are going and far
// from the player, or for a few seconds after fleeing. Once all seven notebooks are held, every
// frame the player looks at them (their level ray reaches the player first, their figure is
// shown and in a camera's view) adds to their anger; each physics step without the look takes
// a tenth of that rate away again. At an anger of 1 they break out: they rush the player with a
// speed that grows by kSpeedGrowth every second, and on contact they put the player and the
// teacher kCatchSpan apart, the player facing the teacher, and leave the game for good.

#include "platform/audio/AudioClip.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"

namespace sn {

class AudioSource;
class Collider;
class GameControllerScript;
class NavMeshAgent;
class Renderer;
class SpriteRenderer;

class CraftersScript : public Component {
  SN_COMPONENT(CraftersScript, Component)

 public:
  /// Notebooks the player must hold before the crafters can be angered.
  static constexpr int kNotebooksToAnger = 7;
  /// Anger at which the rush starts.
  static constexpr float kAngerToRush = 1;
  /// Share of the looking rate that each physics step without the look takes away.
  static constexpr float kCalmRate = 0.1f;
  /// Units per second the rush speed grows each second.
  static constexpr float kSpeedGrowth = 60;
  /// Drawn only this close to the destination...
  static constexpr float kNearDestination = 20;
  /// ...and at least this far from the player.
  static constexpr float kFarFromPlayer = 60;
  /// Seconds a flee order shows them whatever the distances.
  static constexpr float kFleeShowTime = 3;
  /// The look ray starts this high above their feet.
  static constexpr float kEyeHeight = 1;
  /// Where a catch puts the player and the teacher (x, z; each keeps its height): 45 apart.
  static constexpr float kCatchX = 5;
  static constexpr float kPlayerCatchZ = 80;
  static constexpr float kTeacherCatchZ = 125;

  bool angry = false;         ///< rushing the player
  bool gettingAngry = false;  ///< the player is looking at them (seven notebooks held)
  float anger = 0;            ///< looking time; not bounded below
  float forceShowTime = 0;    ///< seconds during which they are drawn whatever the distances
  Ref<Transform> player;
  Ref<Transform> varno;
  Ref<NavMeshAgent> varnoAgent;
  Ref<GameObject> sprite;  ///< the drawn figure, shown and hidden
  Ref<GameControllerScript> gc;
  Ref<NavMeshAgent> agent;  ///< looked up before the first frame
  Ref<Renderer> craftersRenderer;
  Ref<SpriteRenderer> spriteImage;  ///< takes angrySprite once they are angry
  AssetRef<Texture> angrySprite;
  Ref<AudioSource> audioDevice;  ///< looked up before the first frame
  AssetRef<AudioClip> aud_Intro;
  AssetRef<AudioClip> aud_Loop;
  LayerMask mask = LayerMask::DefaultRaycastLayers();  ///< layers the look ray can hit

  static void Describe(TypeBuilder<CraftersScript>& t);

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;

  /// Sends them to `location` (ignored while angry); a flee also shows them for a while.
  void GiveLocation(Vec3 location, bool flee);
  /// Heads for the player's position.
  void TargetPlayer();

  /// Whether the calm crafters are drawn, from their distances and the flee time left.
  static bool ShownWhenCalm(float toDestination, float toPlayer, float forceShowTime);

 private:
  void BreakOut();
  void Rush(float dt);
  /// The level ray from their eyes toward the player; false when it hits nothing, else the
  /// first object hit.
  bool LookRay(const GameObject*& first) const;
  /// Their figure is shown and in a camera's view.
  bool FigureInView() const;
  void Catch();
  void FacePlayerToTeacher();
};

}  // namespace sn
