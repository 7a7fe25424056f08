#pragma once
// UiSelectable: the base of the interactive widgets (UiButton, UiSlider, UiScrollbar,
// UiInputField, UiDropdown). It tracks which pointers hover and press it and tints its target
// graphic by state: disabled (interactable off), pressed (a pointer that went down on it is down
// and over it), highlighted (a pointer is over it), else normal. Tints switch at once.
// A widget that is not interactable still takes the pointers that go down on it (they do not
// reach the objects behind or above it) but ignores them.

#include <set>

#include "platform/scene/Component.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerEnterHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/UiGraphic.h"

namespace sn {

class UiSelectable : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler {
  SN_COMPONENT(UiSelectable, Component)

 public:
  enum class Transition { None = 0, ColorTint = 1 };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  /// The graphic tinted by state; the first UiGraphic on this object when left empty.
  Ref<UiGraphic> targetGraphic;
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  static void Describe(TypeBuilder<UiSelectable>& t);

  /// interactable, and the component is enabled on an active object.
  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  bool isPressed() const;
  bool isHighlighted() const { return !hovering_.empty(); }
  /// The tint for the current state.
  Color StateColor() const;
  /// Brings the widget's parts (fill, handle, caption, text) in line with its values; the UI
  /// system calls it for every active widget before hit testing and before drawing.
  virtual void RefreshVisuals() {}
  /// The UiRect of this object, or nullptr.
  UiRect* rectTransform() const { return GetComponent<UiRect>(); }

  void Awake() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnPointerEnter(const PointerEventData& event) override;
  void OnPointerExit(const PointerEventData& event) override;

 private:
  std::set<int> hovering_;
  std::set<int> pressing_;
};

}  // namespace sn
