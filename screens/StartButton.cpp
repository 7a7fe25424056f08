/*
 * The click listener and the "StartGame" message both end in the same method, which asks the
 * engine for the scene; Start skips the cursor or the listener when its service or button is
 * absent.
 */
#include "screens/StartButton.h"

#include "platform/input/DeviceInput.h"
#include "platform/ui/UiButton.h"

namespace sn {

void StartButton::Describe(TypeBuilder<StartButton>& t) {
  t.Field("button", &StartButton::button).Message("StartGame", &StartButton::StartGame);
}

void StartButton::Start() {
  if (DeviceInput* device = engine().GetService<DeviceInput>()) {
    device->SetCursorLocked(false);
    device->SetCursorVisible(true);
  }
  button = GetComponent<UiButton>();
  if (button) button->onClick.AddListener(*this, [this] { StartGame(); });
}

void StartButton::StartGame() {
  engine().LoadScene(kGameScene);
}

}  // namespace sn
