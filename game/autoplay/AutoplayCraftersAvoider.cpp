#include "game/autoplay/AutoplayCraftersAvoider.h"

#include <algorithm>
#include <cmath>

#include "game/characters/CraftersScript.h"
#include "game/player/PlayerScript.h"
#include "platform/scene/Engine.h"

namespace sn {

namespace {
float Yaw(Vec3 direction) {
  return std::atan2(direction.x, direction.z) * math::kRadToDeg;
}

/// Whether `point` lies in the half ahead of a body at `body` facing `forward` (flat).
bool Ahead(Vec3 body, Vec3 forward, Vec3 point) {
  return (point.x - body.x) * forward.x + (point.z - body.z) * forward.z > 0;
}

/// This frame's turn that brings the body round to face away from `point`.
float TurnAwayFrom(Vec3 body, Vec3 forward, Vec3 point) {
  const float delta = math::DeltaAngle(Yaw(forward), Yaw(body - point));
  return std::clamp(delta, -AutoplayCraftersAvoider::kTurnPerFrame,
                    AutoplayCraftersAvoider::kTurnPerFrame);
}
}  // namespace

float AutoplayCraftersAvoider::Step(Engine& engine, const PlayerScript& player, int notebooks) {
  const CraftersScript* ahead = nullptr;
  const Transform& body = player.transform();
  if (notebooks >= CraftersScript::kNotebooksToAnger) {
    for (const CraftersScript* crafters : engine.FindObjectsOfType<CraftersScript>()) {
      if (!crafters->angry &&
          Ahead(body.position(), body.forward(), crafters->transform().position())) {
        ahead = crafters;
      }
    }
  }
  if (ahead && player.jumpRope) {
    lookBehind_ = false;
    return TurnAwayFrom(body.position(), body.forward(), ahead->transform().position());
  }
  lookBehind_ = ahead != nullptr;
  return 0;
}

}  // namespace sn
