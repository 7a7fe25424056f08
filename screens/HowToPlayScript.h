#pragma once
// HowToPlayScript: the menu button that opens the how-to-play screen. Before its first frame it
// takes the UiButton on its own object and adds OpenScreen as a click listener; a click
// activates `screen` and touches nothing else. Without a `screen` a click does nothing.

#include "platform/scene/Engine.h"

namespace sn {

class UiButton;

class HowToPlayScript : public Component {
  SN_COMPONENT(HowToPlayScript, Component)

 public:
  Ref<UiButton> button;    ///< the button on this object, found before the first frame
  Ref<GameObject> screen;  ///< the screen this button opens

  static void Describe(TypeBuilder<HowToPlayScript>& t);

  void Start() override;
  /// Activates `screen`.
  void OpenScreen();
};

}  // namespace sn
