/*
 * Publishes the scene's main components through one static reference, so others need no search for
 * them.
 */
#include "game/control/DataBase.h"

#include "game/characters/VarnoScript.h"
#include "game/control/GameControllerScript.h"
#include "game/mathgame/MathGameScript.h"
#include "game/player/CameraScript.h"
#include "game/player/PlayerScript.h"

namespace sn {

Ref<DataBase> DataBase::instance;

void DataBase::Describe(TypeBuilder<DataBase>& t) {
  t.Field("gameController", &DataBase::gameController)
      .Field("varno", &DataBase::varno)
      .Field("player", &DataBase::player)
      .Field("cam", &DataBase::cam)
      .Field("mathGame", &DataBase::mathGame);
}

void DataBase::Awake() {
  // The last registry to wake wins; nothing here clears the reference.
  instance = this;
}

}  // namespace sn
