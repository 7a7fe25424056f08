#pragma once
// EntranceScript: the wall of one of the school's four entrances. Lower moves
// it 10 units down (closing the entrance in front of its exit once chase mode
// has begun) and, in finale mode, puts the map picture on its wall; Raise moves
// it 10 units up again.

#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"

namespace sn {

class GameControllerScript;
class SpriteRenderer;

class EntranceScript : public Component {
  SN_COMPONENT(EntranceScript, Component)

 public:
  /// How far Lower and Raise move the wall.
  static constexpr float kTravel = 10;

  Ref<GameControllerScript> gc;
  AssetRef<Texture> map;     ///< shown on the wall once its exit has been reached
  Ref<SpriteRenderer> wall;  ///< the sprite renderer that shows it

  static void Describe(TypeBuilder<EntranceScript>& t);

  /// 10 units down; in finale mode the wall then shows the map.
  void Lower();
  /// 10 units up.
  void Raise();
};

}  // namespace sn
