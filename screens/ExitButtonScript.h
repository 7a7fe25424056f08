#pragma once
// ExitButtonScript: the main menu's exit button. Before its first frame it takes the UiButton on
// its own object and adds ExitGame as a click listener; a click quits the application (a
// headless run ends with exit status 0).

#include "platform/scene/Engine.h"

namespace sn {

class UiButton;

class ExitButtonScript : public Component {
  SN_COMPONENT(ExitButtonScript, Component)

 public:
  Ref<UiButton> button;  ///< the button on this object, found before the first frame

  static void Describe(TypeBuilder<ExitButtonScript>& t);

  void Start() override;
  /// Quits the application.
  void ExitGame();
};

}  // namespace sn
