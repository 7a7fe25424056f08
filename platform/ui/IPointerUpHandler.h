#pragma once
// IPointerUpHandler: a component that inherits this also receives OnPointerUp when a pointer that
// went down on this object was released (wherever it is now). See UiSystem.h for the routing rules.

#include "platform/ui/PointerEventData.h"

namespace sn {

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& event) = 0;
};

}  // namespace sn
