#pragma once
// StartScene: Play loads the second scene of the scene list (index 1). It has no wiring of its
// own: a UI control in the scene sends it "Play".

#include "platform/scene/Engine.h"

namespace sn {

class StartScene : public Component {
  SN_COMPONENT(StartScene, Component)

 public:
  /// The scene index Play loads.
  static constexpr int kNextScene = 1;

  static void Describe(TypeBuilder<StartScene>& t);

  /// Loads scene index 1.
  void Play();
};

}  // namespace sn
