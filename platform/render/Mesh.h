#pragma once
// Mesh: triangles on the CPU: positions, normals, texture coordinates and indices, with their
// bounds. The built-in shapes are shared; models load from Wavefront OBJ files.
//
// Shapes: Box (1 x 1 x 1, centred), Quad (1 x 1 in the XY plane, facing -Z, so a camera
// looking along +Z sees its front), Plane (10 x 10 in the XZ plane, facing up). Triangles wind
// so that the cross product (b - a) x (c - a) points out of the front face.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Bounds.h"
#include "platform/scene/Asset.h"

namespace sn {

struct MeshVertex {
  Vec3 position{0};
  Vec3 normal{0, 1, 0};
  Vec2 uv{0};
};

class Mesh : public Asset {
 public:
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;

  const char* kind() const override { return "mesh"; }
  size_t heldBytes() const override {
    return vertices.capacity() * sizeof(MeshVertex) + indices.capacity() * sizeof(uint32_t);
  }

  /// The box around all vertices (call RecalculateBounds after changing them).
  const Bounds& bounds() const { return bounds_; }
  void RecalculateBounds();

  static std::shared_ptr<const Mesh> Box();
  static std::shared_ptr<const Mesh> Quad();
  static std::shared_ptr<const Mesh> Plane();
  /// A built-in shape by name ("box", "quad", "plane"); nullptr for another name.
  static std::shared_ptr<const Mesh> Shape(std::string_view name);
  /// Parses OBJ text (v, vt, vn and f lines; polygons are fanned into triangles; everything
  /// else is ignored). nullptr and `error` (with the line number) on bad data.
  static std::shared_ptr<Mesh> FromObj(std::string_view text, std::string& error);
  static std::shared_ptr<Mesh> FromObjFile(const std::filesystem::path& file, std::string& error);

 private:
  Bounds bounds_;
};

}  // namespace sn
