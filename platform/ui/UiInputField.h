#pragma once
// UiInputField: a one-line text entry. A click focuses it (one field at a time has the focus);
// while focused, the UI system feeds it the frame's typed text (DeviceInput::typedText), then
// Backspace, then Return or keypad Enter (submit) or Escape (cancel). Characters are added at
// the end; contentType filters them (IntegerNumber: digits and a leading '-'; DecimalNumber:
// also one '.'; Alphanumeric: ASCII letters and digits; Standard: any printable character) and
// characterLimit caps the length in characters (0: no limit). The same filter and limit apply
// to SetText, so the field never holds text it would not accept from the keyboard.
//
// Submit runs onSubmit, then ends editing; cancel restores the text from when editing began,
// then ends editing. Ending editing for any reason (submit, cancel, a pointer going down
// elsewhere, focus moving to another field, the field being disabled) runs onEndEdit with the
// final text. Every change of the text runs onValueChanged. Each event then sends its
// scene-wired messages with the text as a string argument. An on-screen number pad types
// through AppendText and Backspace (no focus needed).
//
// The field writes its text into textComponent (and shows placeholder while the text is empty);
// while focused, a caret blinks after the text (0.53 s on, 0.53 s off, in unscaled time).

#include <string>
#include <vector>

#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiSelectable.h"
#include "platform/ui/UiText.h"

namespace sn {

class DeviceInput;

class UiInputField final : public UiSelectable, public IPointerClickHandler {
  SN_COMPONENT(UiInputField, UiSelectable)

 public:
  enum class ContentType { Standard = 0, IntegerNumber = 1, DecimalNumber = 2, Alphanumeric = 3 };

  Ref<UiText> textComponent;
  Ref<UiGraphic> placeholder;
  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;  ///< in characters (UTF-8 code points); 0 for none
  bool readOnly = false;
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;
  UiEvent<const std::string&> onSubmit;
  std::vector<Ref<GameObject>> endEditTargets;
  std::vector<std::string> endEditMessages;
  std::vector<Ref<GameObject>> submitTargets;
  std::vector<std::string> submitMessages;

  static void Describe(TypeBuilder<UiInputField>& t);

  const std::string& text() const { return text_; }
  /// Replaces the text (filtered and capped); a change runs onValueChanged.
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);
  /// Types characters at the end, as the keyboard would (filtered, capped, not when read-only).
  void AppendText(const std::string& typed);
  /// Deletes the last character (not when read-only).
  void Backspace();
  /// Submits as Return does: onSubmit, then ends editing.
  void Submit();

  bool isFocused() const { return focused_; }
  /// Takes the focus (ends editing in the field that had it); nothing when not interactable.
  void ActivateInputField();
  /// Ends editing (onEndEdit) if the field is focused.
  void DeactivateInputField();
  /// Applies one frame of keyboard input; the UI system calls it for the focused field.
  void ProcessKeyboard(const DeviceInput& input);
  /// While focused, the blinking caret after the last character of textComponent, laid out in
  /// that text's layout; the UI system draws it right after the text.
  void AddCaretToDrawList(DrawList2D& list, const UiRect::Layout& textLayout) const;

  void RefreshVisuals() override;
  void Awake() override;
  void OnDisable() override;
  void OnPointerClick(const PointerEventData& event) override;

 private:
  friend class UiSystem;
  std::string Filter(const std::string& current, const std::string& typed) const;
  void Change(std::string text, bool notify);
  void EndEdit(bool canceled);

  std::string text_;
  std::string textBeforeEdit_;
  bool focused_ = false;
};

}  // namespace sn
