#pragma once
// AutoplayService: puts an AutoplayDriver into every "School" scene that loads, so that
// `sevennotebooks --autoplay` plays each game of the run by itself (an AutoplayTouchDriver with
// the touch option, playing by synthetic touches alone), an AutoplayKeyboardDriver into the
// keyboard School ("SchoolKeyboard"), and an AutoplayMenuDriver
// into every other scene, which presses its way through the warning screen and the main menu.
// It also closes every ad that shows, by a touch on its close control (AutoplayAdCloser).
// The app adds it (after the other services) only when autoplay was asked for.

#include "game/autoplay/AutoplayAdCloser.h"
#include "game/autoplay/AutoplayOptions.h"
#include "platform/scene/Service.h"

namespace sn {

class Engine;

class AutoplayService final : public Service {
 public:
  /// The scene the driver joins.
  static constexpr const char* kSceneName = "School";

  AutoplayService(Engine& engine, AutoplayOptions options)
      : engine_(engine), options_(options), adCloser_(engine) {}

  void SceneLoaded(Scene& scene) override;
  void AfterLateUpdate() override;

 private:
  Engine& engine_;
  AutoplayOptions options_;
  AutoplayAdCloser adCloser_;
};

}  // namespace sn
