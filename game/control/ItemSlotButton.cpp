/*
 * Passes a press on a slot picture to the controller's virtual SelectSlot, so a
 * KeyboardInventoryController ignores it; without a controller nothing happens.
 */
#include "game/control/ItemSlotButton.h"

#include "game/control/GameControllerScript.h"

namespace sn {

void ItemSlotButton::Describe(TypeBuilder<ItemSlotButton>& t) {
  t.Field("gc", &ItemSlotButton::gc).Field("slot", &ItemSlotButton::slot);
}

void ItemSlotButton::OnPointerDown(const PointerEventData& /*event*/) {
  if (GameControllerScript* controller = gc.get()) controller->SelectSlot(slot);
}

}  // namespace sn
