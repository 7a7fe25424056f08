#pragma once
// IDragHandler: a component that inherits this also receives OnDrag when a pointer that went down
// on this object moved. See UiSystem.h for the routing rules.

#include "platform/ui/PointerEventData.h"

namespace sn {

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& event) = 0;
};

}  // namespace sn
