#include "screens/WarningScreenScript.h"

#include <algorithm>

#include "platform/adsdk/AdNetwork.h"
#include "platform/input/DeviceInput.h"

namespace sn {

namespace {
constexpr int kMouseButtons = 3;
}  // namespace

void WarningScreenScript::Describe(TypeBuilder<WarningScreenScript>& /*t*/) {}

void WarningScreenScript::Update() {
  const DeviceInput* device = engine().GetService<DeviceInput>();
  // A pointer pressed on an ad over the screen presses the ad (its close control), not the screen.
  const AdNetwork* ads = engine().GetService<AdNetwork>();
  const bool adCovers = ads && ads->isShowing();
  if (device && AnyPressThisFrame(*device, !adCovers)) engine().LoadScene(kMenuScene);
}

bool WarningScreenScript::AnyPressThisFrame(const DeviceInput& device, bool withPointers) {
  if (device.anyKeyDown()) return true;
  if (!withPointers) return false;
  for (int button = 0; button < kMouseButtons; ++button) {
    if (device.GetMouseButtonDown(button)) return true;
  }
  const auto& touches = device.touches();
  return std::any_of(touches.begin(), touches.end(),
                     [](const Touch& t) { return t.phase == TouchPhase::Began; });
}

}  // namespace sn
