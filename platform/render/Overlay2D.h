#pragma once
// Overlay2D: turns a DrawList2D into triangles: one vertex array and a list of batches, each a
// run of consecutive commands that share a texture and a clip rectangle. Pure CPU work, shared
// by the window backend (which uploads and draws it) and the tests.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/DrawList2D.h"

namespace sn {

class Texture;

struct OverlayVertex {
  float x, y;     ///< pixels from the lower-left corner
  float u, v;     ///< texture coordinates, y up
  uint32_t rgba;  ///< tint, 8 bits per channel, red in the lowest byte
};

struct OverlayBatch {
  std::shared_ptr<const Texture> texture;  ///< null: plain colour
  bool clipped = false;
  ScreenRect clip;     ///< in pixels; meaningful when clipped
  uint32_t first = 0;  ///< first index
  uint32_t count = 0;  ///< number of indices
};

class Overlay2D {
 public:
  /// Rebuilds the triangles of the list (the previous contents are dropped).
  void Build(const DrawList2D& list);

  const std::vector<OverlayVertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<OverlayBatch>& batches() const { return batches_; }

 private:
  void AddQuad(const Vec2 corners[4], const Vec2 uvs[4], uint32_t rgba,
               const std::shared_ptr<const Texture>& texture);
  std::vector<OverlayVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<OverlayBatch> batches_;
  std::vector<ScreenRect> clips_;
};

}  // namespace sn
