#include "input/UIButton.h"

#include "input/InputManager.h"
#include "platform/input/DeviceInput.h"

namespace sn {

void UIButton::Describe(TypeBuilder<UIButton>& t) {
  t.Field("key", &UIButton::key)
      .Field("btnName", &UIButton::btnName)
      .Field("altKey", &UIButton::altKey)
      .Field("mouseButton", &UIButton::mouseButton)
      .Message("Down", &UIButton::Down)
      .Message("Up", &UIButton::Up);
}

void UIButton::Start() {
  if (btnName.empty()) btnName = KeyName(key);
  InputManager::Instance(engine()).AddButton(btnName);
}

void UIButton::Down() {
  InputManager::Instance(engine()).SetButton(btnName, true);
}

void UIButton::Up() {
  InputManager::Instance(engine()).SetButton(btnName, false);
}

void UIButton::OnPointerDown(const PointerEventData& event) {
  pointers_.insert(event.pointerId);
  tapped_ = true;
}

void UIButton::OnPointerUp(const PointerEventData& event) {
  pointers_.erase(event.pointerId);
}

// Touches hover only while down: leaving the button is a finger sliding off it.
void UIButton::OnPointerExit(const PointerEventData& event) {
  pointers_.erase(event.pointerId);
}

bool UIButton::DeviceHolds() {
  if (!device_) device_ = engine().GetService<DeviceInput>();
  if (!device_) return false;
  if (device_->GetKey(key) || device_->GetKey(altKey)) return true;
  return mouseButton >= 0 && device_->cursorLocked() && device_->GetMouseButton(mouseButton);
}

void UIButton::Update() {
  // A finger that came and went since the last frame holds the button for this one frame.
  const bool held = !pointers_.empty() || tapped_ || DeviceHolds();
  tapped_ = false;
  if (held == written_) return;
  written_ = held;
  if (held) {
    Down();
  } else {
    Up();
  }
}

void UIButton::OnDisable() {
  pointers_.clear();
  tapped_ = false;
  if (!written_) return;
  written_ = false;
  // Not through Instance(): while a scene unloads, the registry may be gone already, and a new
  // one would only be made to die with the scene.
  if (InputManager* registry = InputManager::instance.get()) registry->SetButton(btnName, false);
}

}  // namespace sn
