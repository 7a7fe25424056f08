/*
 * Moves the selector's own object onto a randomly drawn entry of its list. The two public calls
 * only choose the highest index allowed; PickUpTo does the draw and the move.
 */
#include "game/characters/AILocationSelectorScript.h"

#include "platform/core/Log.h"

namespace sn {

void AILocationSelectorScript::Describe(TypeBuilder<AILocationSelectorScript>& t) {
  t.Field("newLocation", &AILocationSelectorScript::newLocation)
      .Field("id", &AILocationSelectorScript::id);
}

void AILocationSelectorScript::GetNewTarget() {
  PickUpTo(static_cast<int>(newLocation.size()) - 1);
}

void AILocationSelectorScript::GetNewTargetHallway() {
  // The 29 default slots give 14 here, so indices 0 to 14 can be drawn.
  PickUpTo(static_cast<int>(newLocation.size()) / 2);
}

void AILocationSelectorScript::PickUpTo(int last) {
  if (newLocation.empty()) {
    // A scene error: there is nowhere to go, so the marker stays where it is.
    Log::Error("AILocationSelectorScript: the location list is empty", ToText());
    return;
  }
  id = random().RandomInteger(0.0f, static_cast<float>(last));
  const Ref<Transform>& location = newLocation[static_cast<size_t>(id)];
  // id already holds the new index here, although the marker keeps its old place.
  if (!location) {
    Log::Error("AILocationSelectorScript: location " + std::to_string(id) + " is not set",
               ToText());
    return;
  }
  transform().SetPosition(location->position());
}

}  // namespace sn
