#pragma once
// A minimal game built in code for the game-core tests: a floor, the player (body, capsule,
// trigger child tagged "Player", PlayerScript), the camera rig, the game controller with its
// audio source and the heads-up display objects it drives.

#include "GameCoreFixture.h"
#include "game/control/GameControllerScript.h"
#include "game/player/CameraScript.h"
#include "game/player/PlayerScript.h"

namespace sn {

class UiText;

class GameWorldFixture : public GameCoreFixture {
 protected:
  /// Builds the world in a new scene; the scene list holds "School" (index 0) and "MainMenu".
  void BuildWorld();

  GameObject* playerObject = nullptr;
  PlayerScript* player = nullptr;
  GameObject* cameraObject = nullptr;
  CameraScript* cam = nullptr;
  GameControllerScript* gc = nullptr;
  GameObject* pauseText = nullptr;
  GameObject* warning = nullptr;
  GameObject* reticle = nullptr;
  GameObject* gameOverPanel = nullptr;
  GameObject* btnContinue = nullptr;
  UiText* lblCounter = nullptr;
  UiText* notebookCount = nullptr;
};

}  // namespace sn
