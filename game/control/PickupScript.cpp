/*
 * Splits taking an item into two steps joined by aimed_. Update notes what a press points at
 * without changing the scene, and LateUpdate hides that object and hands its identifier to the
 * controller. Two pickups may note the same object in one frame, so the later one finds it already
 * inactive and does nothing.
 */
#include "game/control/PickupScript.h"

#include <array>
#include <utility>

#include "game/control/GameControllerScript.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace sn {

namespace {

const std::array<std::pair<const char*, int>, 6> kPickupNames{{
    {"Pickup_EnergyFlavoredDidurBar", 1},
    {"Pickup_YellowDoorLock", 2},
    {"Pickup_Key", 3},
    {"Pickup_ROVIV", 4},
    {"Pickup_Quarter", 5},
    {"Pickup_Tape", 6},
}};

}  // namespace

// The comparison is exact, including case. Identifiers in the table start at 1, which leaves 0
// free to mean that the name is no pickup.
int PickupScript::ItemForName(const std::string& name) {
  for (const auto& [pickupName, id] : kPickupNames) {
    if (name == pickupName) return id;
  }
  return 0;
}

void PickupScript::Describe(TypeBuilder<PickupScript>& t) {
  t.Field("gc", &PickupScript::gc).Field("player", &PickupScript::player);
}

bool PickupScript::TakePressed() const {
  return action_.Down(engine());
}

CameraRay PickupScript::AimRay(const Camera& camera) const {
  const Transform& view = camera.transform();
  return {view.position(), view.forward()};
}

void PickupScript::Update() {
  aimed_ = nullptr;
  if (!player || !TakePressed()) return;
  Camera* camera = Camera::Main(engine());
  PhysicsWorld* physics = engine().GetService<PhysicsWorld>();
  if (!camera || !physics) return;
  const CameraRay ray = AimRay(*camera);
  RaycastHit hit;
  if (!physics->Raycast(ray.origin, ray.direction, hit)) return;
  GameObject* seen = hit.gameObject();
  if (!seen || ItemForName(seen->name()) == 0) return;
  if (math::Distance(player->position(), transform().position()) >= kReach) return;
  aimed_ = seen;
}

void PickupScript::LateUpdate() {
  GameObject* seen = aimed_.get();
  aimed_ = nullptr;
  // Several pickups within reach pass the test on one press; the first to run takes the item.
  if (!seen || !seen->activeSelf()) return;
  seen->SetActive(false);
  if (GameControllerScript* controller = gc.get()) {
    controller->CollectItem(ItemForName(seen->name()));
  }
}

// Drops a target noted in Update, so a pickup disabled before its LateUpdate keeps nothing to take
// later.
void PickupScript::OnDisable() {
  aimed_ = nullptr;
}

}  // namespace sn
