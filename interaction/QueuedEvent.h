#pragma once
// QueuedEvent: one event waiting in the event manager's queue: its name and payload.

#include <string>

#include "interaction/EventData.h"

namespace sn {

struct QueuedEvent {
  std::string name;
  EventData data;
};

}  // namespace sn
