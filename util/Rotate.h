#pragma once
// Rotate: spins its object about its own z axis by -60 degrees per second of unscaled frame time
// (clockwise seen from the front), so it keeps turning while the game is paused.

#include "platform/scene/Engine.h"

namespace sn {

class Rotate : public Component {
  SN_COMPONENT(Rotate, Component)

 public:
  static constexpr float kDegreesPerSecond = -60;

  void Update() override;
};

}  // namespace sn
