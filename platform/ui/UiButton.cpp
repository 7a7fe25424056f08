/*
 * Leads pointer clicks and calls from game code through the same interactable check, then runs the
 * listeners before the wired messages, so both routes behave alike.
 */
#include "platform/ui/UiButton.h"

#include "platform/ui/UiMessages.h"

namespace sn {

void UiButton::Describe(TypeBuilder<UiButton>& t) {
  t.Field("clickTargets", &UiButton::clickTargets).Field("clickMessages", &UiButton::clickMessages);
}

void UiButton::Awake() {
  UiSelectable::Awake();
  CheckUiMessages(clickTargets, clickMessages, "click", *this);
}

void UiButton::Click() {
  if (!IsInteractable()) return;
  onClick.Invoke();
  SendUiMessages(clickTargets, clickMessages, {}, *this);
}

void UiButton::OnPointerClick(const PointerEventData& /*event*/) {
  Click();
}

}  // namespace sn
