/*
 * Start stores the placed position and Update rebuilds the local position from it every frame, so
 * rounding never builds up and the item cannot drift.
 */
#include "game/control/PickupAnimationScript.h"

#include <cmath>

namespace sn {

void PickupAnimationScript::Describe(TypeBuilder<PickupAnimationScript>& t) {
  t.Field("itemPosition", &PickupAnimationScript::itemPosition);
}

void PickupAnimationScript::Start() {
  itemPosition = transform().localPosition();
}

void PickupAnimationScript::Update() {
  const double bob = 0.125 * std::sin(10 * time().time());
  transform().SetLocalPosition(itemPosition + Vec3(0, static_cast<float>(bob), 0));
}

}  // namespace sn
