#pragma once
// A school-sized test world built in code: a 200 x 200 floor and ceiling, a grid of hallways
// lined with a few hundred wall boxes, classroom doors, and character sprites, with a camera
// standing in a hallway. Shared by the render benchmarks.

#include <vector>

namespace sn {

class Engine;
class MeshRenderer;
class Camera;

struct SchoolScene {
  Camera* camera = nullptr;
  std::vector<MeshRenderer*> staticRenderers;
  int renderers = 0;  ///< every renderer made (static, doors and sprites)
};

/// Builds the world into the engine's active scene. Textures come from the assets folder when
/// `textured` (the engine's asset root must point at it), plain colours otherwise.
SchoolScene BuildSchoolScene(Engine& engine, bool textured);

}  // namespace sn
