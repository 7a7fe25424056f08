/*
 * Passes a click on a row or the blocker to its dropdown, and does nothing once that dropdown is
 * gone.
 */
#include "platform/ui/UiDropdownItem.h"

#include "platform/ui/UiDropdown.h"

namespace sn {

void UiDropdownItem::Describe(TypeBuilder<UiDropdownItem>& t) {
  t.Field("dropdown", &UiDropdownItem::dropdown).Field("index", &UiDropdownItem::index);
}

void UiDropdownItem::OnPointerClick(const PointerEventData& /*event*/) {
  if (UiDropdown* d = dropdown.get()) d->OnItemClicked(index);
}

}  // namespace sn
