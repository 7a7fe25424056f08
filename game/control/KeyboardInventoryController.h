#pragma once
// KeyboardInventoryController: the desktop school's reduced game controller. It keeps the
// notebook counter ("0/7") and the three item slots, and nothing else of GameControllerScript's
// work: no music, pause, quit, item use, slot selection, stamina warning, game over, finale,
// math-game hand-off, ads or crafters. Seven notebooks only show "7/7", and a reached exit only
// counts. With no slot selection the selected slot stays 0, so an item taken with all three
// slots full replaces the one in slot 0.
//
// It is a GameControllerScript, so the player, the pickups, the notebooks and the exits that
// refer to a game controller work with it unchanged.

#include "game/control/GameControllerScript.h"

namespace sn {

class KeyboardInventoryController : public GameControllerScript {
  SN_COMPONENT(KeyboardInventoryController, GameControllerScript)

 public:
  void Start() override;
  void Update() override {}

  void UpdateNotebookCount() override;
  void DeactivateLearningGame(GameObject&) override {}
  void ExitReached() override;
  void DespawnCrafters() override {}
  void SelectSlot(int) override {}
  void UseItem() override {}
};

}  // namespace sn
