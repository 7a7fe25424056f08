/*
 * Edits UTF-8 text from the keyboard while the field has the focus. ActivateInputField takes the
 * focus and remembers the text, ProcessKeyboard applies the keys, and EndEdit gives the focus back
 * and reports the result. Typed, scripted and scene text all pass through Filter. After Awake,
 * edits go through Change, which updates the label and placeholder before it tells the listeners.
 */
#include "platform/ui/UiInputField.h"

#include <cmath>

#include "platform/input/DeviceInput.h"
#include "platform/render/DrawList2D.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiSystem.h"

namespace sn {

namespace {

/// Length of the UTF-8 sequence that starts with `lead` (1 for stray continuation bytes).
size_t SequenceLength(unsigned char lead) {
  // Tested from the highest bound down, since a longer lead byte passes the lower bounds too: 0xE2
  // is also above 0xC0 but must give 3.
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

size_t CountCodePoints(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) {
    // Continuation bytes have the form 10xxxxxx, so skipping them counts a two-byte letter once.
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}

}  // namespace

void UiInputField::Describe(TypeBuilder<UiInputField>& t) {
  t.Field("textComponent", &UiInputField::textComponent)
      .Field("placeholder", &UiInputField::placeholder)
      .Field("contentType", &UiInputField::contentType)
      .Field("characterLimit", &UiInputField::characterLimit)
      .Field("readOnly", &UiInputField::readOnly)
      .Field("text", &UiInputField::text_)
      .Field("endEditTargets", &UiInputField::endEditTargets)
      .Field("endEditMessages", &UiInputField::endEditMessages)
      .Field("submitTargets", &UiInputField::submitTargets)
      .Field("submitMessages", &UiInputField::submitMessages);
}

void UiInputField::Awake() {
  UiSelectable::Awake();
  CheckUiMessages(endEditTargets, endEditMessages, "endEdit", *this);
  CheckUiMessages(submitTargets, submitMessages, "submit", *this);
  // Text from a scene file obeys the same rules as typed text.
  text_ = Filter("", text_);
  RefreshVisuals();
}

// Appends the admitted characters of typed to current. A rejected character is skipped, while
// reaching the limit ends the loop. For IntegerNumber, "12" plus "-3" gives "123", because a minus
// counts only at the start.
std::string UiInputField::Filter(const std::string& current, const std::string& typed) const {
  std::string out = current;
  size_t count = CountCodePoints(current);
  for (size_t i = 0; i < typed.size();) {
    // A sequence cut short at the end of the string yields just the bytes that are left.
    const size_t len =
        std::min(SequenceLength(static_cast<unsigned char>(typed[i])), typed.size() - i);
    const std::string ch = typed.substr(i, len);
    i += len;
    if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
    const unsigned char c = static_cast<unsigned char>(ch[0]);
    bool ok = false;
    switch (contentType) {
      case ContentType::Standard:
        // Drops control characters, line breaks and tabs among them.
        ok = c >= 0x20 && c != 0x7F;
        break;
      case ContentType::IntegerNumber:
        ok = (c >= '0' && c <= '9') || (c == '-' && out.empty());
        break;
      case ContentType::DecimalNumber:
        ok = (c >= '0' && c <= '9') || (c == '-' && out.empty()) ||
             (c == '.' && out.find('.') == std::string::npos);
        break;
      case ContentType::Alphanumeric:
        ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        break;
    }
    if (!ok) continue;
    out += ch;
    ++count;
  }
  return out;
}

void UiInputField::Change(std::string text, bool notify) {
  // Setting the same text again stops here, so a listener that writes back an unchanged value
  // causes no further event.
  if (text == text_) return;
  text_ = std::move(text);
  RefreshVisuals();
  if (notify) onValueChanged.Invoke(text_);
}

// Filters from an empty start because the new text replaces the old. readOnly is not consulted, so
// code can still change the field.
void UiInputField::SetText(const std::string& text) {
  Change(Filter("", text), true);
}
void UiInputField::SetTextWithoutNotify(const std::string& text) {
  Change(Filter("", text), false);
}

void UiInputField::AppendText(const std::string& typed) {
  if (readOnly) return;
  Change(Filter(text_, typed), true);
}

void UiInputField::Backspace() {
  if (readOnly || text_.empty()) return;
  size_t cut = text_.size() - 1;
  // Steps back to the lead byte so that a whole character goes: if the last letter takes bytes 3
  // and 4, cut moves from 4 to 3.
  while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80)
    --cut;
  Change(text_.substr(0, cut), true);
}

void UiInputField::Submit() {
  // Submit listeners run before the end-edit ones, while a focused field still has its focus.
  onSubmit.Invoke(text_);
  SendUiMessages(submitTargets, submitMessages, text_, *this);
  EndEdit(false);
}

void UiInputField::ActivateInputField() {
  // A repeated activation must not get past this check, or it would overwrite the text that Escape
  // restores.
  if (!IsInteractable() || focused_) return;
  if (UiSystem* ui = engine().GetService<UiSystem>()) ui->SetFocus(this);
  focused_ = true;
  textBeforeEdit_ = text_;
}

void UiInputField::DeactivateInputField() {
  EndEdit(false);
}

void UiInputField::EndEdit(bool canceled) {
  if (!focused_) return;
  // Cleared before any listener runs, so one that deactivates the field again returns at the check
  // above and the edit ends once.
  focused_ = false;
  if (UiSystem* ui = engine().GetService<UiSystem>()) ui->ClearFocus(this);
  // Restoring comes before onEndEdit, so its listeners receive the old text; onValueChanged fires
  // too if the text had changed.
  if (canceled) Change(textBeforeEdit_, true);
  onEndEdit.Invoke(text_);
  SendUiMessages(endEditTargets, endEditMessages, text_, *this);
}

void UiInputField::ProcessKeyboard(const DeviceInput& input) {
  if (!focused_) return;
  // Typed text goes in before Return is checked, so characters arriving in the same update are
  // part of what is submitted.
  if (!input.typedText().empty()) AppendText(input.typedText());
  if (input.GetKeyDown(KeyCode::Backspace)) Backspace();
  if (input.GetKeyDown(KeyCode::Return) || input.GetKeyDown(KeyCode::KeypadEnter)) {
    Submit();
  } else if (input.GetKeyDown(KeyCode::Escape)) {
    EndEdit(true);
  }
}

void UiInputField::AddCaretToDrawList(DrawList2D& list, const UiRect::Layout& textLayout) const {
  const UiText* label = textComponent.get();
  if (!focused_ || !label) return;
  constexpr double kBlinkHalfPeriod = 0.53;
  // The caret shows for the first 0.53 of every 1.06 seconds: at 1.3 the remainder is 0.24 and it
  // shows, at 0.8 it does not.
  if (std::fmod(time().unscaledTime(), 2 * kBlinkHalfPeriod) >= kBlinkHalfPeriod) return;
  const std::shared_ptr<const Font> font = label->drawFont();
  const float size = label->fontSize * textLayout.scale.y;
  if (!font || size <= 0) return;
  // The same placement as Font::Layout: the block's rows by the anchor, the caret after the
  // last line.
  const ScreenRect rect = textLayout.screenRect();
  std::vector<TextLine> lines =
      font->BreakLines(text_, size, label->wrap ? std::max(rect.width, 1.0f) : 0);
  // A blank line gives the caret a place in empty text and keeps the unsigned size() - 1 below
  // from wrapping around.
  if (lines.empty()) lines.push_back({});
  const float lineStep = font->LineHeight(size) * label->lineSpacing;
  const float ascent = font->Ascent(size);
  const float descent = font->Descent(size);
  // descent is negative below the baseline: ascent 16, descent -4 and three lines with a step of
  // 24 give 20 + 48 = 68.
  const float blockHeight = ascent - descent + static_cast<float>(lines.size() - 1) * lineStep;
  // The anchor is read as row * 3 + column, so 5 means row 1, column 2.
  const int column = static_cast<int>(label->alignment) % 3;
  const int row = static_cast<int>(label->alignment) / 3;
  float top = rect.yMax();
  // A block of 40 in a height of 100 gets its top 70 above rect.y, leaving 30 on either side.
  if (row == 1) top = rect.y + (rect.height + blockHeight) * 0.5f;
  if (row == 2) top = rect.y + blockHeight;
  const float baseline = top - ascent - static_cast<float>(lines.size() - 1) * lineStep;
  const float width = lines.back().width;
  float x = rect.x;
  if (column == 1) x = rect.x + (rect.width - width) * 0.5f;
  if (column == 2) x = rect.xMax() - width;
  const float caretWidth = std::max(1.0f, std::round(size / 14));
  list.DrawRect({x + width, baseline + descent, caretWidth, ascent - descent}, label->drawColor());
}

void UiInputField::RefreshVisuals() {
  if (UiText* t = textComponent.get()) t->text = text_;
  // The placeholder is enabled just while the text is empty.
  if (UiGraphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void UiInputField::OnDisable() {
  // Ends the edit without cancelling, so the typed text stays and a disabled field does not keep
  // the focus.
  EndEdit(false);
  UiSelectable::OnDisable();
}

void UiInputField::OnPointerClick(const PointerEventData& /*event*/) {
  ActivateInputField();
}

}  // namespace sn
