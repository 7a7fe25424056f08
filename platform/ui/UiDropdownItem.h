#pragma once
// UiDropdownItem: one row of an open UiDropdown's list (index >= 0), or the blocker behind the
// list (index -1). Made by the dropdown at run time; a click reports to the dropdown.

#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/UiSelectable.h"

namespace sn {

class UiDropdown;

class UiDropdownItem final : public UiSelectable, public IPointerClickHandler {
  SN_COMPONENT(UiDropdownItem, UiSelectable)

 public:
  Ref<UiDropdown> dropdown;
  int index = -1;

  static void Describe(TypeBuilder<UiDropdownItem>& t);
  void OnPointerClick(const PointerEventData& event) override;
};

}  // namespace sn
