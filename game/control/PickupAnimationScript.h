#pragma once
// PickupAnimationScript: bobs the visible part of a pickup by the game time, 0.125 units up and
// down around where it was placed, about 1.6 bobs a second; it stands still while time does.

#include "platform/scene/Engine.h"

namespace sn {

class PickupAnimationScript : public Component {
  SN_COMPONENT(PickupAnimationScript, Component)

 public:
  Vec3 itemPosition{0, 0, 0};  ///< its local position before the first frame

  static void Describe(TypeBuilder<PickupAnimationScript>& t);

  void Start() override;
  void Update() override;
};

}  // namespace sn
