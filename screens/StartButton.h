#pragma once
// StartButton: the main menu's start button. Before its first frame it frees the system cursor
// (unlocked and visible: the School never locks it again), takes the UiButton on its own object
// and adds StartGame as a click listener; a click loads "School".

#include "platform/scene/Engine.h"

namespace sn {

class UiButton;

class StartButton : public Component {
  SN_COMPONENT(StartButton, Component)

 public:
  /// The scene a click loads.
  static constexpr const char* kGameScene = "School";

  Ref<UiButton> button;  ///< the button on this object, found before the first frame

  static void Describe(TypeBuilder<StartButton>& t);

  void Start() override;
  /// Loads the School.
  void StartGame();
};

}  // namespace sn
