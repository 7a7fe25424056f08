#include "screens/WarningScreenScript.h"

#include <algorithm>

#include "platform/input/DeviceInput.h"

namespace sn {

namespace {
constexpr int kMouseButtons = 3;
}  // namespace

void WarningScreenScript::Describe(TypeBuilder<WarningScreenScript>& /*t*/) {}

void WarningScreenScript::Update() {
  const DeviceInput* device = engine().GetService<DeviceInput>();
  if (device && AnyPressThisFrame(*device)) engine().LoadScene(kMenuScene);
}

bool WarningScreenScript::AnyPressThisFrame(const DeviceInput& device) {
  if (device.anyKeyDown()) return true;
  for (int button = 0; button < kMouseButtons; ++button) {
    if (device.GetMouseButtonDown(button)) return true;
  }
  const auto& touches = device.touches();
  return std::any_of(touches.begin(), touches.end(),
                     [](const Touch& t) { return t.phase == TouchPhase::Began; });
}

}  // namespace sn
