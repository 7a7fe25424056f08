#pragma once
// WarningScreenScript: the warning screen. In any frame in which a key, a mouse button or a
// finger went down it loads "MainMenu"; while an ad covers the screen only a key counts.
// Nothing else happens on this screen.

#include "platform/scene/Engine.h"

namespace sn {

class DeviceInput;

class WarningScreenScript : public Component {
  SN_COMPONENT(WarningScreenScript, Component)

 public:
  /// The scene a press loads.
  static constexpr const char* kMenuScene = "MainMenu";

  static void Describe(TypeBuilder<WarningScreenScript>& t);

  void Update() override;

 private:
  static bool AnyPressThisFrame(const DeviceInput& device, bool withPointers);
};

}  // namespace sn
