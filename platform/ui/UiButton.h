#pragma once
// UiButton: a clickable widget. A click (a pointer that went down on the button released over
// it) runs the onClick listeners, then the scene-wired messages, unless the button is not
// interactable. Game code adds listeners at run time:
//
//   if (auto* b = GetComponent<sn::UiButton>()) b->onClick.AddListener(*this, [this] { Go(); });

#include <string>
#include <vector>

#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiSelectable.h"

namespace sn {

class UiButton final : public UiSelectable, public IPointerClickHandler {
  SN_COMPONENT(UiButton, UiSelectable)

 public:
  UiEvent<> onClick;
  /// Scene wiring: clickMessages[i] is sent to clickTargets[i] on every click.
  std::vector<Ref<GameObject>> clickTargets;
  std::vector<std::string> clickMessages;

  static void Describe(TypeBuilder<UiButton>& t);

  /// Clicks the button as a pointer would (nothing when it is not interactable).
  void Click();

  void Awake() override;
  void OnPointerClick(const PointerEventData& event) override;
};

}  // namespace sn
