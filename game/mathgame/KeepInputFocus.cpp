/*
 * Start looks for a field on its own object if none was assigned, and Update requests focus only
 * while it is missing.
 */
#include "game/mathgame/KeepInputFocus.h"

#include "platform/ui/UiInputField.h"

namespace sn {

void KeepInputFocus::Describe(TypeBuilder<KeepInputFocus>& t) {
  t.Field("field", &KeepInputFocus::field);
}

void KeepInputFocus::Start() {
  if (!field) field = GetComponent<UiInputField>();
}

void KeepInputFocus::Update() {
  if (field && field->isActiveAndEnabled() && !field->isFocused()) field->ActivateInputField();
}

}  // namespace sn
