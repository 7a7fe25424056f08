/*
 * Turns a click on a pad button into an edit of the answer field: Awake hooks Press to the button,
 * and Press picks the field operation from the key's text.
 */
#include "game/mathgame/NumberPadKey.h"

#include "platform/ui/UiButton.h"
#include "platform/ui/UiInputField.h"

namespace sn {

void NumberPadKey::Describe(TypeBuilder<NumberPadKey>& t) {
  t.Field("field", &NumberPadKey::field).Field("key", &NumberPadKey::key);
}

void NumberPadKey::Awake() {
  if (auto* button = GetComponent<UiButton>())
    button->onClick.AddListener(*this, [this] { Press(); });
}

void NumberPadKey::Press() {
  if (!field) return;
  if (key == kDelete) {
    field->Backspace();
  } else if (key == kSubmit) {
    field->Submit();
  } else {
    field->AppendText(key);
  }
}

}  // namespace sn
