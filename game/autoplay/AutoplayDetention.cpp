/*
 * Tells whether the player is shut in the office by testing the door's lock together with the
 * player's place. The answer is kept from call to call, so the log gets a line only when it
 * changes. The office volume is looked up on first need and kept.
 */
#include "game/autoplay/AutoplayDetention.h"

#include <cmath>

#include "game/doors/DoorScript.h"
#include "game/player/PlayerScript.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"

namespace sn {

bool AutoplayDetention::Serving(Engine& engine, const PlayerScript& player) {
  const DoorScript* door = player.door.get();
  const bool held = door && door->bDoorLocked && door->lockTime > 0 && InOffice(engine, player);
  if (held && !serving_) {
    // Rounded up, so 14.2 s left is told as 15.
    Log::Info("Autoplay: serving detention, " +
              std::to_string(static_cast<int>(std::ceil(door->lockTime))) + " s");
  } else if (!held && serving_) {
    Log::Info("Autoplay: detention over");
  }
  serving_ = held;
  return held;
}

bool AutoplayDetention::InOffice(Engine& engine, const PlayerScript& player) {
  if (!office_) {
    GameObject* volume = engine.Find("Office Trigger");
    if (!volume) return false;
    office_ = volume->GetComponent<Collider>();
    if (!office_) return false;
  }
  Vec3 lo, hi;
  office_->GetWorldBounds(lo, hi);
  const Vec3 p = player.transform().position();
  // Height is left out: only x and z count, edges included.
  return p.x >= lo.x && p.x <= hi.x && p.z >= lo.z && p.z <= hi.z;
}

}  // namespace sn
