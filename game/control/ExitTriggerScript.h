#pragma once
// ExitTriggerScript: the volume behind an entrance. The player's trigger
// entering it with all seven notebooks wins: the "Results" scene loads. Which
// exits can be reached is decided by where the entrance walls stand, not by the
// count of exits passed.

#include "platform/scene/Engine.h"

namespace sn {

class GameControllerScript;

class ExitTriggerScript : public Component {
  SN_COMPONENT(ExitTriggerScript, Component)

 public:
  /// Notebooks needed to leave.
  static constexpr int kNotebooksToWin = 7;

  Ref<GameControllerScript> gc;

  static void Describe(TypeBuilder<ExitTriggerScript>& t);

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace sn
