/*
 * Keeps two sets of pointer ids, hovering and pressing, from which the tint state is worked out on
 * demand. Derived widgets that override Awake or the pointer methods must call these versions too,
 * or the default graphic and the sets are lost.
 */
#include "platform/ui/UiSelectable.h"

namespace sn {

void UiSelectable::Describe(TypeBuilder<UiSelectable>& t) {
  t.Field("interactable", &UiSelectable::interactable)
      .Field("transition", &UiSelectable::transition)
      .Field("targetGraphic", &UiSelectable::targetGraphic)
      .Field("normalColor", &UiSelectable::normalColor)
      .Field("highlightedColor", &UiSelectable::highlightedColor)
      .Field("pressedColor", &UiSelectable::pressedColor)
      .Field("disabledColor", &UiSelectable::disabledColor);
}

void UiSelectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<UiGraphic>();
}

void UiSelectable::OnDisable() {
  // Forgetting the pointers here means the widget is not left pressed or highlighted when enabled
  // again.
  hovering_.clear();
  pressing_.clear();
  if (UiGraphic* g = targetGraphic.get()) g->SetTint({1, 1, 1, 1});
}

bool UiSelectable::isPressed() const {
  for (int id : pressing_) {
    // A pointer that slides off while held stops counting as pressed, and counts again if it
    // returns before release.
    if (hovering_.count(id)) return true;
  }
  return false;
}

Color UiSelectable::StateColor() const {
  if (transition == Transition::None) return {1, 1, 1, 1};
  // The order sets the priority: disabled hides pressed, and pressed hides highlighted, since a
  // pressing pointer is also hovering.
  if (!IsInteractable()) return disabledColor;
  if (isPressed()) return pressedColor;
  if (isHighlighted()) return highlightedColor;
  return normalColor;
}

void UiSelectable::OnPointerDown(const PointerEventData& event) {
  pressing_.insert(event.pointerId);
}

void UiSelectable::OnPointerUp(const PointerEventData& event) {
  pressing_.erase(event.pointerId);
}

void UiSelectable::OnPointerEnter(const PointerEventData& event) {
  hovering_.insert(event.pointerId);
}

void UiSelectable::OnPointerExit(const PointerEventData& event) {
  hovering_.erase(event.pointerId);
}

}  // namespace sn
