/*
 * Connects a click on its own object's button to hiding a screen.
 */
#include "screens/BackButtonScript.h"

#include "platform/ui/UiButton.h"

namespace sn {

void BackButtonScript::Describe(TypeBuilder<BackButtonScript>& t) {
  t.Field("button", &BackButtonScript::button)
      .Field("screen", &BackButtonScript::screen)
      .Message("CloseScreen", &BackButtonScript::CloseScreen);
}

void BackButtonScript::Start() {
  button = GetComponent<UiButton>();
  // The listener reads `screen` at the click, so a screen set after Start is honoured.
  if (button) button->onClick.AddListener(*this, [this] { CloseScreen(); });
}

void BackButtonScript::CloseScreen() {
  if (screen) screen->SetActive(false);
}

}  // namespace sn
