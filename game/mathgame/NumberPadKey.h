#pragma once
// NumberPadKey: one key of the math screen's on-screen number pad. It sits on an object with a
// UiButton; a click (touch or mouse) types its `key` into the answer field: a digit, "-",
// "DEL", which deletes the last character, or "OK", which submits the field as the Return key
// does (the field's submit wiring confirms the answer). Typing goes through the field's own
// filter, so the field never holds more than it would take from a keyboard.

#include <string>

#include "platform/scene/Engine.h"

namespace sn {

class UiInputField;

class NumberPadKey : public Component {
  SN_COMPONENT(NumberPadKey, Component)

 public:
  /// The key's name for the delete key.
  static constexpr const char* kDelete = "DEL";
  /// The key's name for the submit key.
  static constexpr const char* kSubmit = "OK";

  Ref<UiInputField> field;  ///< the answer field it types into
  std::string key;          ///< "0" to "9", "-", "DEL" or "OK"

  static void Describe(TypeBuilder<NumberPadKey>& t);

  void Awake() override;
  /// Types the key into the field (what a click does).
  void Press();
};

}  // namespace sn
