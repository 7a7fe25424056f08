#pragma once
// RenderFrame: what one frame draws, gathered from the scene on the CPU (FrameBuilder) and
// handed to a backend: per camera, the static batch runs, the single meshes and the sprites in
// view, plus the lighting of the frame.

#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneLighting.h"
#include "platform/render/StaticBatch.h"

namespace sn {

class Material;
class Mesh;
class Texture;

/// One mesh drawn with one material and matrix.
struct MeshDraw {
  std::shared_ptr<const Mesh> mesh;
  std::shared_ptr<Material> material;
  Mat4 model{1};
  float distance = 0;  ///< from the camera, for sorting blended surfaces
  float size = 0;      ///< half the diagonal of its world box, for ordering opaque draws
};

/// One sprite: the built-in quad placed by `model`, textured and tinted.
struct SpriteDraw {
  std::shared_ptr<const Texture> texture;
  Color color;
  Mat4 model{1};
  float distance = 0;
};

struct BatchDraw {
  size_t group = 0;
  std::vector<IndexRange> ranges;
  float distance = 0;  ///< from the camera to the group's bounds, for drawing near to far
  float size = 0;      ///< half the diagonal of the group's bounds
};

/// The order of opaque draws, near to far: by distance to their boxes, and among those at the
/// same distance (every box around the eye is at 0) the smaller box first, as what stands in a
/// room hides the room's walls and floor, not the other way round.
template <class A, class B>
bool DrawsBefore(const A& a, const B& b) {
  return a.distance < b.distance || (a.distance == b.distance && a.size < b.size);
}

struct CameraView {
  Mat4 view{1};
  Mat4 projection{1};
  Vec3 position{0};
  CameraClear clear = CameraClear::SolidColor;
  Color background;
  Vec4 viewport{0, 0, 1, 1};  ///< fractions of the screen
  /// Batch runs and opaque meshes, each near to far in the order of DrawsBefore.
  std::vector<BatchDraw> batches;
  std::vector<MeshDraw> opaque;
  /// Blended meshes, then sprites, each far to near.
  std::vector<MeshDraw> transparentMeshes;
  std::vector<SpriteDraw> sprites;
};

struct RenderFrame {
  std::vector<CameraView> views;
  SceneLighting lighting;
  /// Counts for the frame statistics.
  size_t culled = 0;
};

}  // namespace sn
