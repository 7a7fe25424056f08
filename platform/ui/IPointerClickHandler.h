#pragma once
// IPointerClickHandler: a component that inherits this also receives OnPointerClick when a pointer
// went down and up over this object. See UiSystem.h for the routing rules.

#include "platform/ui/PointerEventData.h"

namespace sn {

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& event) = 0;
};

}  // namespace sn
