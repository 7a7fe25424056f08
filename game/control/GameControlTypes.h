#pragma once
// The game-control folder's component classes, for scene files: GameControllerScript and
// DataBase, and the notebooks and entrances: NotebookScript, EntranceScript,
// NearExitTriggerScript and ExitTriggerScript; the items: PickupScript, PickupAnimation,
// PickupAnimationScript, TapePlayerScript and the heads-up display's ItemSlotButton.

namespace sn {

class TypeRegistry;

void RegisterGameControlTypes(TypeRegistry& types);

}  // namespace sn
