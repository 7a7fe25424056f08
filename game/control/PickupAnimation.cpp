#include "game/control/PickupAnimation.h"

#include <cmath>

namespace sn {

void PickupAnimation::Describe(TypeBuilder<PickupAnimation>& t) {
  t.Field("itemPosition", &PickupAnimation::itemPosition);
}

void PickupAnimation::Start() {
  itemPosition = &transform();
}

void PickupAnimation::Update() {
  Transform* item = itemPosition.get();
  if (!item) return;
  // The frame counter wraps to one bob before it becomes a float, so late frames stay smooth.
  const auto degrees = static_cast<double>(time().frameCount() % 360);
  const double height = 1 + 0.5 * std::sin(degrees * math::kPi / 180);
  item->SetLocalPosition(Vec3(0, static_cast<float>(height), 0));
}

}  // namespace sn
