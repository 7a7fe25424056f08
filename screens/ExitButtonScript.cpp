/*
 * Connects a button's click to quitting the application.
 */
#include "screens/ExitButtonScript.h"

#include "platform/ui/UiButton.h"

namespace sn {

void ExitButtonScript::Describe(TypeBuilder<ExitButtonScript>& t) {
  t.Field("button", &ExitButtonScript::button).Message("ExitGame", &ExitButtonScript::ExitGame);
}

void ExitButtonScript::Start() {
  button = GetComponent<UiButton>();
  // Without a UiButton no listener is added, but ExitGame can still arrive as a message.
  if (button) button->onClick.AddListener(*this, [this] { ExitGame(); });
}

void ExitButtonScript::ExitGame() {
  engine().Quit(0);
}

}  // namespace sn
