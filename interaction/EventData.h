#pragma once
// The payload an event carries: any value, or none (an empty std::any). Events that carry
// several values pass an EventList; "DoorOpened" carries {door position (Vec3), 1.0f}.

#include <any>
#include <vector>

namespace sn {

using EventData = std::any;
using EventList = std::vector<std::any>;

}  // namespace sn
