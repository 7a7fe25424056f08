#pragma once
// WayPoint: a hand-placed node of a waypoint graph. Its links are made two-way before the first
// frame: every waypoint adds itself to the links of each waypoint it lists, unless already
// there.

#include <vector>

#include "platform/scene/Engine.h"

namespace sn {

class WayPoint : public Component {
  SN_COMPONENT(WayPoint, Component)

 public:
  std::vector<Ref<WayPoint>> links;

  static void Describe(TypeBuilder<WayPoint>& t) { t.Field("links", &WayPoint::links); }

  /// Adds this waypoint to the links of every waypoint it lists.
  void LinkAll();
  /// Adds `wp` to the links unless it is already there.
  void Link(WayPoint& wp);

  void Start() override { LinkAll(); }
};

}  // namespace sn
