#pragma once
// RenderersEnables: shows or hides every renderer of its object and its active children at once.
// Renderers on inactive children are left as they are. Wired to events in scenes through the
// messages "Enable" and "Disable".

#include "platform/scene/Engine.h"

namespace sn {

class RenderersEnables : public Component {
  SN_COMPONENT(RenderersEnables, Component)

 public:
  static void Describe(TypeBuilder<RenderersEnables>& t);

  /// Enables every renderer on the object and its active children.
  void Enable();
  /// Disables every renderer on the object and its active children.
  void Disable();

 private:
  void SetAll(bool enabled);
};

}  // namespace sn
