/*
 * Turns held keys into a ramped axis value. Start registers the axis name, then Update moves val
 * and writes it to the shared InputManager, from which gameplay reads it.
 */
#include "input/AxisController.h"

#include "input/InputManager.h"
#include "platform/input/DeviceInput.h"

namespace sn {

void AxisController::Describe(TypeBuilder<AxisController>& t) {
  t.Field("axisName", &AxisController::axisName)
      .Field("range", &AxisController::range)
      .Field("sens", &AxisController::sens)
      .Field("grav", &AxisController::grav)
      .Field("val", &AxisController::val)
      .Field("keys", &AxisController::keys);
}

void AxisController::Start() {
  if (axisName.empty()) {
    engine().Destroy(*this);
    return;
  }
  InputManager::Instance(engine()).AddAxis(axisName);
}

void AxisController::Update() {
  if (destroyRequested()) return;
  const DeviceInput* device = engine().GetService<DeviceInput>();
  const float step = sens * time().deltaTime();
  // Counting down from size - 2 aligns the pairs to the end of the list: 3 keys give the single
  // pair (1, 2). The cast to int makes an empty list start at -2 and skip the loop.
  for (int i = static_cast<int>(keys.size()) - 2; i >= 0; i -= 2) {
    const auto held = [&](int k) { return device && device->GetKey(keys[static_cast<size_t>(k)]); };
    if (held(i)) {
      val += step;
    } else if (held(i + 1)) {
      val -= step;
    } else {
      // This decay is per frame and per idle pair: with grav 1 one idle pair halves val and two
      // quarter it, while grav 0 keeps it.
      val *= 1 / (grav * grav + 1);
    }
    if (val < range.x) val = range.x;
    if (val > range.y) val = range.y;
  }
  InputManager::Instance(engine()).SetAxis(axisName, val);
}

}  // namespace sn
