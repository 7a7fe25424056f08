#include "app/SceneMemoryService.h"

#include "platform/core/HeapRelease.h"
#include "platform/scene/Engine.h"

namespace sn {

void SceneMemoryService::SceneLoaded(Scene&) {
  // The first scene leaves nothing behind: its frame (the first shown) is not held up.
  sceneLoaded_ = ++scenesLoaded_ > 1;
}

// The end of the load's frame: the scene left behind has been freed by then.
void SceneMemoryService::EndFrame() {
  if (sceneLoaded_) {
    sceneLoaded_ = false;
    engine_.assets().ReleaseUnused();
    HeapRelease::ReturnFreedMemory();
    framesToSecondTrim_ = kSecondTrimFrames;
  } else if (framesToSecondTrim_ > 0 && --framesToSecondTrim_ == 0) {
    HeapRelease::ReturnFreedMemory();
  }
}

}  // namespace sn
