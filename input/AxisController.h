#pragma once
// AxisController: the ramp of AxisControllerUIButton driven by keyboard keys, read in pairs
// (positive key, then negative key). Each pair, from the last to the first, moves the value by
// +-sens times the frame time while its key is held, or decays it by 1 / (grav^2 + 1), and
// clamps it to [range.x, range.y]; then the value is written. With an odd number of keys the
// first one is ignored. The class sets no defaults: the scene sets range. Without an axis name
// the component removes itself.

#include <string>
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/scene/Engine.h"

namespace sn {

class AxisController : public Component {
  SN_COMPONENT(AxisController, Component)

 public:
  std::string axisName;
  Vec2 range{0, 0};  ///< lowest, highest value
  float sens = 0;
  float grav = 0;
  float val = 0;
  std::vector<KeyCode> keys;  ///< pairs: positive key, negative key

  static void Describe(TypeBuilder<AxisController>& t);

  void Start() override;
  void Update() override;
};

}  // namespace sn
