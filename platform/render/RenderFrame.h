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
};

struct CameraView {
  Mat4 view{1};
  Mat4 projection{1};
  Vec3 position{0};
  CameraClear clear = CameraClear::SolidColor;
  Color background;
  Vec4 viewport{0, 0, 1, 1};  ///< fractions of the screen
  /// Batch runs and opaque meshes, each near to far (a mesh's distance: to its bounds).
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
