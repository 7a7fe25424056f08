/*
 * Chooses the component that plays each loaded scene and passes it the run's options. Both School
 * drivers take the full set through ApplyOptions, while the menu driver needs only the touch
 * choice. Ad closing runs separately, once per AfterLateUpdate, whatever the scene.
 */
#include "game/autoplay/AutoplayService.h"

#include "game/autoplay/AutoplayDriver.h"
#include "game/autoplay/AutoplayKeyboardDriver.h"
#include "game/autoplay/AutoplayMenuDriver.h"
#include "game/autoplay/AutoplayTouchDriver.h"
#include "platform/scene/Engine.h"

namespace sn {

void AutoplayService::SceneLoaded(Scene& scene) {
  GameObject& object = engine_.CreateObject("Autoplay", scene);
  if (scene.name() == kSceneName) {
    AutoplayDriver& driver = options_.touch ? object.AddComponent<AutoplayTouchDriver>()
                                            : object.AddComponent<AutoplayDriver>();
    driver.ApplyOptions(options_);
  } else if (scene.name() == AutoplayKeyboardDriver::kSceneName) {
    object.AddComponent<AutoplayKeyboardDriver>().ApplyOptions(options_);
  } else {
    object.AddComponent<AutoplayMenuDriver>().touchOnly = options_.touch;
  }
}

void AutoplayService::AfterLateUpdate() {
  adCloser_.Step();
}

}  // namespace sn
