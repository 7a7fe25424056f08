#pragma once
// ItemSlotButton: one of the heads-up display's three item slots. A finger or a mouse button
// that goes down on the slot's picture selects the slot in the game controller.

#include "platform/scene/Engine.h"
#include "platform/ui/IPointerDownHandler.h"

namespace sn {

class GameControllerScript;

class ItemSlotButton : public Component, public IPointerDownHandler {
  SN_COMPONENT(ItemSlotButton, Component)

 public:
  Ref<GameControllerScript> gc;
  int slot = 0;  ///< 0, 1 or 2

  static void Describe(TypeBuilder<ItemSlotButton>& t);

  void OnPointerDown(const PointerEventData& event) override;
};

}  // namespace sn
