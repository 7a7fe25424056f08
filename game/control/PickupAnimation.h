#pragma once
// PickupAnimation: bobs the visible part of a pickup by the frame count, one full bob every 360
// frames, between 0.5 and 1.5 units above its parent.

#include "platform/scene/Engine.h"

namespace sn {

class PickupAnimation : public Component {
  SN_COMPONENT(PickupAnimation, Component)

 public:
  Ref<Transform> itemPosition;  ///< its own transform, taken before the first frame

  static void Describe(TypeBuilder<PickupAnimation>& t);

  void Start() override;
  void Update() override;
};

}  // namespace sn
