#pragma once
// The game-control folder's component classes, for scene files: GameControllerScript and
// DataBase, and the notebooks and entrances: NotebookScript, EntranceScript,
// NearExitTriggerScript and ExitTriggerScript.

namespace sn {

class TypeRegistry;

void RegisterGameControlTypes(TypeRegistry& types);

}  // namespace sn
