#pragma once
// IEventReceiver: a component that takes events sent to its scene object by the event manager.
// When an object subscribed to an event name receives that event, every component on it that
// implements this interface is asked to handle it by name.

#include <string>

#include "interaction/EventData.h"

namespace sn {

class IEventReceiver {
 public:
  virtual ~IEventReceiver() = default;
  /// Handles the event if this component has a handler for `eventName`; returns whether it had.
  virtual bool ReceiveEvent(const std::string& eventName, const EventData& data) = 0;
};

}  // namespace sn
