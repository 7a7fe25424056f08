/*
 * Builds the option list as scene objects when it opens and removes it as one tree when it closes.
 * Show hangs a blocker under the root canvas, the list under the blocker and the rows under the
 * list, so Hide has to destroy just the blocker, and the blocker reference doubles as the open
 * flag. Clicks on rows and blocker come back through OnItemClicked. Changes that notify go through
 * Set, while ClearOptions resets the value silently.
 */
#include "platform/ui/UiDropdown.h"

#include <algorithm>

#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiDropdownItem.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiMessages.h"

namespace sn {

void UiDropdown::Describe(TypeBuilder<UiDropdown>& t) {
  t.Field("captionText", &UiDropdown::captionText)
      .Field("options", &UiDropdown::options)
      .Field("value", &UiDropdown::value_)
      .Field("itemHeight", &UiDropdown::itemHeight)
      .Field("listColor", &UiDropdown::listColor)
      .Field("listSprite", &UiDropdown::listSprite)
      .Field("itemColor", &UiDropdown::itemColor)
      .Field("selectedItemColor", &UiDropdown::selectedItemColor)
      .Field("itemSprite", &UiDropdown::itemSprite)
      .Field("itemTextColor", &UiDropdown::itemTextColor)
      .Field("valueChangedTargets", &UiDropdown::valueChangedTargets)
      .Field("valueChangedMessages", &UiDropdown::valueChangedMessages);
}

void UiDropdown::Awake() {
  UiSelectable::Awake();
  CheckUiMessages(valueChangedTargets, valueChangedMessages, "valueChanged", *this);
  RefreshShownValue();
}

// With three options, -1 becomes 0 and 7 becomes 2. The empty case returns first because the upper
// bound would be -1, and std::clamp needs bounds in order.
int UiDropdown::ClampIndex(int index) const {
  if (options.empty()) return 0;
  return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

// Clamps on reading too, because options is public and the stored index can come from a scene
// file.
int UiDropdown::value() const {
  return ClampIndex(value_);
}

void UiDropdown::Set(int index, bool notify) {
  // The old value is taken clamped, so correcting a bad stored index is no change: with three
  // options and value_ 9, Set(2, true) notifies nobody.
  const int old = value();
  value_ = ClampIndex(index);
  RefreshShownValue();
  if (notify && value_ != old) {
    onValueChanged.Invoke(value_);
    SendUiMessages(valueChangedTargets, valueChangedMessages, value_, *this);
  }
}

void UiDropdown::SetValue(int index) {
  Set(index, true);
}
void UiDropdown::SetValueWithoutNotify(int index) {
  Set(index, false);
}

// No event is sent, but a stored index beyond the old end can come into range here, so the caption
// is refreshed.
void UiDropdown::AddOptions(const std::vector<std::string>& more) {
  options.insert(options.end(), more.begin(), more.end());
  RefreshShownValue();
}

void UiDropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void UiDropdown::RefreshShownValue() {
  if (UiText* caption = captionText.get()) {
    caption->text = options.empty() ? std::string() : options[static_cast<size_t>(value())];
  }
}

void UiDropdown::RefreshVisuals() {
  RefreshShownValue();
}

void UiDropdown::Show() {
  if (isExpanded() || !IsInteractable() || options.empty()) return;
  const UiRect* self = rectTransform();
  Canvas* canvas = GetComponentInParent<Canvas>();
  if (!self || !canvas) return;
  Canvas& root = canvas->rootCanvas();
  // screenRect is in pixels and UiRect sizes are in canvas units; at scale 2, a dropdown 60 pixels
  // high gives rows of 30 units.
  const float scale = root.scaleFactor();
  const ScreenRect area = self->screenRect();
  const float rowHeight = itemHeight > 0 ? itemHeight : area.height / scale;
  const float listHeight = rowHeight * static_cast<float>(options.size());
  Scene& scene = gameObject().scene();

  GameObject& blocker = engine().CreateObject("Dropdown Blocker", scene);
  blocker.transform().SetParent(&root.transform(), false);
  UiRect& blockerRect = blocker.AddComponent<UiRect>();
  blockerRect.anchorMin = {0, 0};
  blockerRect.anchorMax = {1, 1};
  blockerRect.sizeDelta = {0, 0};
  // Alpha 0 draws nothing, yet the image remains a raycast target, which the blocker needs to
  // catch clicks outside the list.
  blocker.AddComponent<UiImage>().color = {0, 0, 0, 0};
  UiDropdownItem& blockerItem = blocker.AddComponent<UiDropdownItem>();
  blockerItem.transition = Transition::None;
  blockerItem.dropdown = this;
  blockerItem.index = -1;
  blocker_ = &blocker;

  GameObject& list = engine().CreateObject("Dropdown List", scene);
  list.transform().SetParent(&blocker.transform(), false);
  UiRect& listRect = list.AddComponent<UiRect>();
  listRect.anchorMin = listRect.anchorMax = {0, 0};
  // With the pivot at the upper-left corner, the position set below places that corner and the
  // list extends downwards from it.
  listRect.pivot = {0, 1};
  listRect.sizeDelta = {area.width / scale, listHeight};
  // Below the dropdown, or above it when the list would leave the bottom of the screen.
  Vec2 topLeft{area.x, area.y};
  // Screen y grows upwards, so area.y is the dropdown's lower edge. At scale 1 with area.y 50,
  // height 30 and a list of 120, the bottom would be at -70, so the top moves to 200, provided the
  // screen is that high. If neither side has room, the list stays below.
  if (area.y - listHeight * scale < 0 &&
      area.y + area.height + listHeight * scale <= root.screenSize().y) {
    topLeft.y = area.y + area.height + listHeight * scale;
  }
  listRect.SetWorldPosition(topLeft);
  UiImage& listImage = list.AddComponent<UiImage>();
  listImage.color = listColor;
  listImage.sprite = listSprite;

  const UiText* caption = captionText.get();
  rows_.clear();
  for (size_t i = 0; i < options.size(); ++i) {
    GameObject& row = engine().CreateObject("Item " + std::to_string(i) + ": " + options[i], scene);
    row.transform().SetParent(&list.transform(), false);
    UiRect& rowRect = row.AddComponent<UiRect>();
    rowRect.anchorMin = {0, 1};
    rowRect.anchorMax = {1, 1};
    rowRect.pivot = {0.5f, 1};
    rowRect.sizeDelta = {0, rowHeight};
    // Rows hang from the list's top edge: at 30 units each, row 2 sits at -60.
    rowRect.anchoredPosition = {0, -rowHeight * static_cast<float>(i)};
    UiImage& rowImage = row.AddComponent<UiImage>();
    rowImage.color = static_cast<int>(i) == value() ? selectedItemColor : itemColor;
    rowImage.sprite = itemSprite;
    UiDropdownItem& item = row.AddComponent<UiDropdownItem>();
    item.dropdown = this;
    item.index = static_cast<int>(i);

    GameObject& label = engine().CreateObject("Label", scene);
    label.transform().SetParent(&row.transform(), false);
    UiRect& labelRect = label.AddComponent<UiRect>();
    labelRect.anchorMin = {0, 0};
    labelRect.anchorMax = {1, 1};
    labelRect.sizeDelta = {-rowHeight * 0.5f, 0};
    UiText& text = label.AddComponent<UiText>();
    text.text = options[i];
    text.alignment = TextAnchor::MiddleLeft;
    text.wrap = false;
    // Keeps hit tests from finding the label, so the row's own image takes the pointer.
    text.raycastTarget = false;
    text.color = itemTextColor;
    text.fontSize = caption ? caption->fontSize : rowHeight * 0.6f;
    if (caption) text.font = caption->font;
    rows_.push_back(&row);
  }
}

void UiDropdown::Hide() {
  // The references are cleared before the teardown, so isExpanded is already false and a second
  // Hide, as when OnDestroy follows OnDisable, finds nothing to do.
  rows_.clear();
  GameObject* blocker = blocker_.get();
  blocker_.reset();
  if (!blocker) return;
  blocker->SetActive(false);
  engine().Destroy(*blocker);
}

// Value listeners run while the list is still open. Choosing the current row again just closes it,
// since Set sees no change.
void UiDropdown::OnItemClicked(int index) {
  if (index >= 0) SetValue(index);
  Hide();
}

void UiDropdown::OnDisable() {
  Hide();
  UiSelectable::OnDisable();
}

void UiDropdown::OnDestroy() {
  Hide();
}

void UiDropdown::OnPointerClick(const PointerEventData& /*event*/) {
  if (!IsInteractable()) return;
  if (isExpanded()) {
    Hide();
  } else {
    Show();
  }
}

}  // namespace sn
