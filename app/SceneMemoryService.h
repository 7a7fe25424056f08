#pragma once
// SceneMemoryService: gives the freed heap back between the scene left behind and the next one's
// assets; after a scene has loaded, lets go of the assets only the cache still holds
// (the engine let go of the old scene's before the new one's loaded; what is left is what the
// load itself used, such as templates) and gives the freed heap back to the system, so a game
// does not keep every scene it has passed through. Between loads it looks at the freed heap
// twice a second and gives it back once a few MB have been freed: the software GL's shader
// builds at the first draws of a room, and the GPU copies of the pictures let go, leave that
// much behind.

#include <cstddef>

#include "platform/core/HeapTrimSchedule.h"
#include "platform/scene/Service.h"

namespace sn {

class Engine;

class SceneMemoryService final : public Service {
 public:
  explicit SceneMemoryService(Engine& engine) : engine_(engine) {}

  /// Frames between looks at the freed heap.
  static constexpr int kCheckFrames = 30;
  /// Freed bytes that make a trim worth its walk of the heap.
  static constexpr size_t kTrimStepBytes = size_t{2} << 20;

  void SceneLoaded(Scene& scene) override;
  void SceneUnloaded() override;
  void EndFrame() override;

 private:
  void Trim();

  Engine& engine_;
  int scenesLoaded_ = 0;
  bool sceneLoaded_ = false;
  int framesToCheck_ = kCheckFrames;
  HeapTrimSchedule schedule_{kTrimStepBytes};
};

}  // namespace sn
