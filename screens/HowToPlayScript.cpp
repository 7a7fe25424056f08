/*
 * Connects a button's click to activating another object.
 */
#include "screens/HowToPlayScript.h"

#include "platform/ui/UiButton.h"

namespace sn {

void HowToPlayScript::Describe(TypeBuilder<HowToPlayScript>& t) {
  t.Field("button", &HowToPlayScript::button)
      .Field("screen", &HowToPlayScript::screen)
      .Message("OpenScreen", &HowToPlayScript::OpenScreen);
}

void HowToPlayScript::Start() {
  button = GetComponent<UiButton>();
  if (button) button->onClick.AddListener(*this, [this] { OpenScreen(); });
}

void HowToPlayScript::OpenScreen() {
  // Activating a screen that is already open leaves it open, so repeated clicks do not toggle it.
  if (screen) screen->SetActive(true);
}

}  // namespace sn
