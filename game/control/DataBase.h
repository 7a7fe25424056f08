#pragma once
// DataBase: the school scene's registry of its main components. When it is created it stores
// itself in `instance` (a later one replaces it); other components fetch the game controller,
// the player and the camera rig from DataBase::instance before their first frame. Its fields
// are set on its scene object, in this order: the controller, the teacher, the player, the
// camera rig and the math game.

#include "platform/scene/Engine.h"

namespace sn {

class CameraScript;
class GameControllerScript;
class MathGameScript;
class PlayerScript;
class VarnoScript;

class DataBase : public Component {
  SN_COMPONENT(DataBase, Component)

 public:
  /// The registry of the loaded school scene; missing once its object is gone.
  static Ref<DataBase> instance;

  Ref<GameControllerScript> gameController;
  Ref<VarnoScript> varno;
  Ref<PlayerScript> player;
  Ref<CameraScript> cam;
  Ref<MathGameScript> mathGame;

  static void Describe(TypeBuilder<DataBase>& t);

  void Awake() override;
};

}  // namespace sn
