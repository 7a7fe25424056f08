#include "app/SceneMemoryService.h"

#include "platform/core/HeapRelease.h"
#include "platform/scene/Engine.h"

namespace sn {

void SceneMemoryService::SceneLoaded(Scene&) {
  // The first scene leaves nothing behind: its frame (the first shown) is not held up.
  sceneLoaded_ = ++scenesLoaded_ > 1;
}

// Between the scene left behind and the next one's assets: the heap the old scene and the new
// one's file text were freed from is merged and its pages given back, so the assets read next
// reuse it rather than grow the heap past the small pieces it was freed in.
void SceneMemoryService::SceneUnloaded() {
  Trim();
}

// The end of the load's frame: the scene left behind has been freed by then.
void SceneMemoryService::EndFrame() {
  if (sceneLoaded_) {
    sceneLoaded_ = false;
    engine_.assets().ReleaseUnused();
    Trim();
  } else if (--framesToCheck_ <= 0) {
    framesToCheck_ = kCheckFrames;
    if (schedule_.Check(HeapRelease::FreedBytesKept())) Trim();
  }
}

void SceneMemoryService::Trim() {
  HeapRelease::ReturnFreedMemory();
  schedule_.Trimmed(HeapRelease::FreedBytesKept());
}

}  // namespace sn
