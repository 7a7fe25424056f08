/*
 * Opens on request and closes itself by a countdown that Update runs. The sprite, the collider and
 * `isOpened` change together in both directions.
 */
#include "interaction/Door.h"

#include "interaction/EventManager.h"
#include "interaction/OpenDoorAbility.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace sn {

void Door::Describe(TypeBuilder<Door>& t) {
  t.Field("col", &Door::col)
      .Field("closed", &Door::closed)
      .Field("opened", &Door::opened)
      .Field("sr", &Door::sr)
      .Field("isOpened", &Door::isOpened)
      .Field("timer", &Door::timer);
}

const TypeInfo& Door::AbilityType() const {
  return OpenDoorAbility::StaticType();
}

void Door::Start() {
  Show(closed);
}

void Door::StartInteraction(Ability* ability) {
  Log::Info("[Door] open by " + (ability ? ability->ToText() : std::string()));
  // The cast of a missing ability yields null, so an attempt without one is logged and then
  // refused as well.
  if (!dynamic_cast<OpenDoorAbility*>(ability)) return;
  isOpened = true;
  Show(opened);
  SetBlocking(false);
  timer = kOpenTime;
  // Listeners run inside this call, so it comes last, when the door is already fully open.
  EventManager::Instance(engine()).TriggerEvent(kOpenedEvent,
                                                EventList{transform().position(), 1.0f});
}

void Door::Update() {
  if (timer <= 0) return;
  timer -= time().deltaTime();
  // Closing happens once, in the frame that uses up the time: 0.01 left and a frame of 0.02 give
  // -0.01, and later frames return at the first test.
  if (timer > 0) return;
  isOpened = false;
  Show(closed);
  SetBlocking(true);
}

void Door::Show(const AssetRef<Texture>& picture) {
  if (SpriteRenderer* renderer = sr.get()) renderer->SetSprite(picture);
}

void Door::SetBlocking(bool blocking) {
  if (Collider* collider = col.get()) collider->SetEnabled(blocking);
}

}  // namespace sn
