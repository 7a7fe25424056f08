#include "game/autoplay/AutoplayService.h"

#include "game/autoplay/AutoplayDriver.h"
#include "platform/scene/Engine.h"

namespace sn {

void AutoplayService::SceneLoaded(Scene& scene) {
  if (scene.name() != kSceneName) return;
  GameObject& object = engine_.CreateObject("Autoplay", scene);
  object.AddComponent<AutoplayDriver>().ApplyOptions(options_);
}

}  // namespace sn
