#include "prototypes/WayPoint.h"

#include <algorithm>

namespace sn {

void WayPoint::LinkAll() {
  // Link may append to a listed waypoint's links, which can be this list (a self-link).
  const std::vector<Ref<WayPoint>> listed = links;
  for (const Ref<WayPoint>& wp : listed) {
    if (WayPoint* other = wp.get()) other->Link(*this);
  }
}

void WayPoint::Link(WayPoint& wp) {
  const bool listed = std::any_of(links.begin(), links.end(),
                                  [&](const Ref<WayPoint>& l) { return l.get() == &wp; });
  if (!listed) links.emplace_back(&wp);
}

}  // namespace sn
