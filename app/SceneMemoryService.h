#pragma once
// SceneMemoryService: after a scene has loaded and the one before it is gone, lets go of the
// assets only the cache still holds and gives the freed heap back to the system, so a game does
// not keep every scene it has passed through. It trims once more a few seconds later, when the
// window has also freed the GPU copies of the pictures let go.

#include "platform/scene/Service.h"

namespace sn {

class Engine;

class SceneMemoryService final : public Service {
 public:
  explicit SceneMemoryService(Engine& engine) : engine_(engine) {}

  /// Frames after a scene load at which the freed heap is given back again (the window frees
  /// the GPU copies of unused pictures every 120 frames).
  static constexpr int kSecondTrimFrames = 150;

  void SceneLoaded(Scene& scene) override;
  void EndFrame() override;

 private:
  Engine& engine_;
  int scenesLoaded_ = 0;
  bool sceneLoaded_ = false;
  int framesToSecondTrim_ = 0;
};

}  // namespace sn
