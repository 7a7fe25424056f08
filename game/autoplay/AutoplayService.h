#pragma once
// AutoplayService: puts an AutoplayDriver into every "School" scene that loads, so that
// `sevennotebooks --autoplay` plays each game of the run by itself, and an AutoplayMenuDriver
// into every other scene, which presses its way through the warning screen and the main menu.
// The app adds it (after the other services) only when autoplay was asked for.

#include "game/autoplay/AutoplayOptions.h"
#include "platform/scene/Service.h"

namespace sn {

class Engine;

class AutoplayService final : public Service {
 public:
  /// The scene the driver joins.
  static constexpr const char* kSceneName = "School";

  AutoplayService(Engine& engine, AutoplayOptions options) : engine_(engine), options_(options) {}

  void SceneLoaded(Scene& scene) override;

 private:
  Engine& engine_;
  AutoplayOptions options_;
};

}  // namespace sn
