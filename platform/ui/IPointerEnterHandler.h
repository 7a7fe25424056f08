#pragma once
// IPointerEnterHandler: a component that inherits this also receives OnPointerEnter when a pointer
// came over this object or one of its children. See UiSystem.h for the routing rules.

#include "platform/ui/PointerEventData.h"

namespace sn {

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& event) = 0;
};

}  // namespace sn
