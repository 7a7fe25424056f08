#pragma once
// BackButtonScript: the back button of a screen that opens over the menu (the how-to-play
// screen, the options screen). Before its first frame it takes the UiButton on its own object
// and adds CloseScreen as a click listener; a click deactivates `screen` and touches nothing
// else, so whatever lies below stays as it was. Without a `screen` a click does nothing.

#include "platform/scene/Engine.h"

namespace sn {

class UiButton;

class BackButtonScript : public Component {
  SN_COMPONENT(BackButtonScript, Component)

 public:
  Ref<UiButton> button;    ///< the button on this object, found before the first frame
  Ref<GameObject> screen;  ///< the screen this button closes

  static void Describe(TypeBuilder<BackButtonScript>& t);

  void Start() override;
  /// Deactivates `screen`.
  void CloseScreen();
};

}  // namespace sn
