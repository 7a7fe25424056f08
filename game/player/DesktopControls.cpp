/*
 * Tap only collects names; LateUpdate does the work each frame: cursor first, then the look axes,
 * the button taps and the slot keys. The axes depend on the cursor state just set, and output goes
 * to the InputManager registry, apart from slot choices, which go straight to the game controller.
 * Start has to fill axes_ before LateUpdate indexes it.
 */
#include "game/player/DesktopControls.h"

#include "game/control/DataBase.h"
#include "game/control/GameControllerScript.h"
#include "input/InputManager.h"
#include "platform/input/DeviceInput.h"

namespace sn {

void DesktopControls::Describe(TypeBuilder<DesktopControls>& t) {
  t.Order(kOrder)
      .Field("mouseLookScale", &DesktopControls::mouseLookScale)
      .Field("lockCursor", &DesktopControls::lockCursor)
      .Message("TapPause", &DesktopControls::TapPause)
      .Message("TapQuit", &DesktopControls::TapQuit)
      .Message("Tap", &DesktopControls::Tap);
}

void DesktopControls::Start() {
  axes_ = {{"Mouse X"}, {"Mouse Y"}};
  InputManager& registry = InputManager::Instance(engine());
  for (const AxisWrite& a : axes_)
    registry.AddAxis(a.name);
}

void DesktopControls::Tap(const std::string& button) {
  taps_.push_back(button);
}

// For values 3, 0, 0 this writes 3, then one 0, then nothing, because last is 0 by then.
void DesktopControls::WriteAxis(InputManager& registry, AxisWrite& axis, float value) {
  if (value == 0 && axis.last == 0) return;  // silent: leave the axis to other writers
  registry.SetAxis(axis.name, value);
  axis.last = value;
}

void DesktopControls::UpdateCursor(DeviceInput& device) {
  if (!lockCursor) return;
  const int wish = time().timeScale() > 0 && !device.mouseAsTouch() ? 1 : 0;
  // cursorWish_ starts at -1, so the first pass always applies a state; after that the device is
  // called only on a change.
  if (wish == cursorWish_) return;
  cursorWish_ = wish;
  device.SetCursorLocked(wish == 1);
  device.SetCursorVisible(wish == 0);
}

void DesktopControls::SelectSlots(DeviceInput& device) {
  GameControllerScript* gc =
      DataBase::instance ? DataBase::instance->gameController.get() : nullptr;
  // Frozen time means a screen is up (the math game, the pause overlay, the game over): digits
  // typed there are answers, not slot choices.
  if (!gc || time().timeScale() == 0) return;
  const KeyCode slotKeys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3};
  for (int s = 0; s < 3; ++s) {
    if (device.GetKeyDown(slotKeys[s])) gc->SelectSlot(s);
  }
  const float wheel = device.mouseWheel();
  if (wheel != 0) {
    // Adding 3 keeps the remainder from going negative: scrolling up from slot 0 gives (0 - 1 + 3)
    // % 3 = 2.
    const int step = wheel > 0 ? -1 : 1;
    gc->SelectSlot((gc->itemSelected + step + 3) % 3);
  }
}

void DesktopControls::LateUpdate() {
  DeviceInput* device = engine().GetService<DeviceInput>();
  if (!device) return;
  InputManager& registry = InputManager::Instance(engine());
  UpdateCursor(*device);
  const bool locked = device->cursorLocked();

  WriteAxis(registry, axes_[0], locked ? device->GetAxis("Mouse X") * mouseLookScale : 0);
  WriteAxis(registry, axes_[1], locked ? device->GetAxis("Mouse Y") * mouseLookScale : 0);

  // Taps of the last frame are released now; this frame's taps are pressed.
  for (const std::string& name : releases_)
    registry.SetButton(name, false);
  // Releases come before presses, so a name tapped in two frames running ends the second one
  // pressed, not released.
  releases_.clear();
  for (const std::string& name : taps_) {
    registry.AddButton(name);
    registry.SetButton(name, true);
    releases_.push_back(name);
  }
  taps_.clear();

  SelectSlots(*device);
}

}  // namespace sn
