/*
 * Slides an entrance wall down and up by a fixed distance.
 */
#include "game/control/EntranceScript.h"

#include "game/control/GameControllerScript.h"
#include "platform/render/SpriteRenderer.h"

namespace sn {

void EntranceScript::Describe(TypeBuilder<EntranceScript>& t) {
  t.Field("gc", &EntranceScript::gc)
      .Field("map", &EntranceScript::map)
      .Field("wall", &EntranceScript::wall)
      .Message("Lower", &EntranceScript::Lower)
      .Message("Raise", &EntranceScript::Raise);
}

void EntranceScript::Lower() {
  transform().Translate({0, -kTravel, 0});
  if (gc && gc->finaleMode && wall) wall->sprite = map;
}

void EntranceScript::Raise() {
  // Both moves are relative, so a wall returns to its starting height only when each Lower is
  // matched by one Raise.
  transform().Translate({0, kTravel, 0});
}

}  // namespace sn
