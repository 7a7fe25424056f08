#pragma once
// IPointerDownHandler: a component that inherits this also receives OnPointerDown when a pointer
// went down over this object (or a child that does not handle it). See UiSystem.h for the routing
// rules.

#include "platform/ui/PointerEventData.h"

namespace sn {

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& event) = 0;
};

}  // namespace sn
