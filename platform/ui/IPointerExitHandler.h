#pragma once
// IPointerExitHandler: a component that inherits this also receives OnPointerExit when a pointer
// left this object and its children. See UiSystem.h for the routing rules.

#include "platform/ui/PointerEventData.h"

namespace sn {

class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& event) = 0;
};

}  // namespace sn
