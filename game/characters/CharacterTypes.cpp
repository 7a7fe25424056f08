/*
 * Makes the component classes of the characters folder known to a TypeRegistry, so that scene
 * files can name them. One call registers fifteen classes: the characters themselves and the
 * helpers that work beside them, such as the wander selector, the audio queue and the crafters'
 * trigger zones.
 */
#include "game/characters/CharacterTypes.h"

#include "game/characters/AILocationSelectorScript.h"
#include "game/characters/AudioQueueScript.h"
#include "game/characters/BullyScript.h"
#include "game/characters/CraftersScript.h"
#include "game/characters/CraftersTriggerScript.h"
#include "game/characters/DetentionTextScript.h"
#include "game/characters/FacultyTriggerScript.h"
#include "game/characters/JumpRopeJudge.h"
#include "game/characters/JumpRopeScript.h"
#include "game/characters/PlaytimeScript.h"
#include "game/characters/PrincipalScript.h"
#include "game/characters/RovivEffectScript.h"
#include "game/characters/RovivSparyScript.h"
#include "game/characters/SweepScript.h"
#include "game/characters/VarnoScript.h"
#include "platform/scene/TypeRegistry.h"

namespace sn {

void RegisterCharacterTypes(TypeRegistry& types) {
  // Each class is passed as a template argument, which is why its header is included above; a new
  // component needs both its include and its own line here.
  types.Register<AILocationSelectorScript>();
  types.Register<VarnoScript>();
  types.Register<RovivSparyScript>();
  types.Register<RovivEffectScript>();
  types.Register<PrincipalScript>();
  types.Register<AudioQueueScript>();
  types.Register<DetentionTextScript>();
  types.Register<FacultyTriggerScript>();
  types.Register<BullyScript>();
  types.Register<SweepScript>();
  types.Register<CraftersScript>();
  types.Register<CraftersTriggerScript>();
  types.Register<PlaytimeScript>();
  types.Register<JumpRopeScript>();
  types.Register<JumpRopeJudge>();
}

}  // namespace sn
