#pragma once
// FrameBuilder: gathers a RenderFrame from the loaded scenes: every active camera by depth,
// and for each the static batch groups in its frustum (with their current runs), the other
// mesh renderers in view, and the sprites in view sorted far to near. Pure CPU work on
// transforms and components; no GPU.

#include "platform/render/RenderFrame.h"

namespace sn {

class Engine;
class StaticBatch;

class FrameBuilder {
 public:
  static RenderFrame Build(const Engine& engine, const StaticBatch& batch);
};

}  // namespace sn
