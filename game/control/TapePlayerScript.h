#pragma once
// TapePlayerScript: the tape player, and the pay phone, which plays like one. Play shows the
// closed picture, starts the machine's sound and makes the teacher deaf for 30 seconds. The
// sound holds while the game's time stands still and goes on with it while the teacher is still
// deaf; a sound held after the deafness ran out stays held.

#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"

namespace sn {

class AudioSource;
class SpriteRenderer;
class VarnoScript;

class TapePlayerScript : public Component {
  SN_COMPONENT(TapePlayerScript, Component)

 public:
  /// How long one play keeps the teacher deaf, seconds.
  static constexpr float kDeafness = 30;

  AssetRef<Texture> closedSprite;  ///< shown once it has played
  Ref<SpriteRenderer> sprite;      ///< the picture to change
  Ref<VarnoScript> varno;          ///< from the scene registry before the first frame
  Ref<AudioSource> audioDevice;    ///< its own audio source, taken before the first frame

  static void Describe(TypeBuilder<TapePlayerScript>& t);

  void Play();

  void Start() override;
  void Update() override;
};

}  // namespace sn
