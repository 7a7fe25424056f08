#pragma once
// MeshRenderer: draws a mesh (a built-in shape or an OBJ model) with a material. The material
// is either a shared material file (`material`) or, when none is named, the look given by the
// renderer's own fields (texture, colour, tiling, worldUV). Renderers on static objects are
// merged into the static batches when their scene loads.
//
// Scene file: { "type": "MeshRenderer", "mesh": "box", "material": "materials/wall.json" }
//         or  { "type": "MeshRenderer", "mesh": "plane", "texture": "textures/floor_tiles.png",
//               "tiling": [2, 2] }

#include <memory>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/scene/AssetRef.h"

namespace sn {

class Material;
class Mesh;
class Texture;

class MeshRenderer : public Renderer {
  SN_COMPONENT(MeshRenderer, Renderer)

 public:
  std::string mesh = "box";     ///< "box", "quad", "plane", or "model" for `model`
  AssetRef<Mesh> model;         ///< an OBJ file; used when set (whatever `mesh` says)
  AssetRef<Material> material;  ///< the shared material; empty: the fields below
  AssetRef<Texture> texture;
  Color color;
  Vec2 tiling{1, 1};
  bool worldUV = false;

  static void Describe(TypeBuilder<MeshRenderer>& t);

  /// The material it draws with now: the shared one, else its own (built from the fields).
  std::shared_ptr<Material> sharedMaterial() const;
  /// Swaps the shared material (doors: closed, open, locked). A null material goes back to the
  /// renderer's own look.
  void SetSharedMaterial(std::shared_ptr<Material> m);
  void SetSharedMaterial(const AssetRef<Material>& m) { material = m; }

  /// The mesh it draws (the box for an unknown shape name, with a warning once).
  std::shared_ptr<const Mesh> meshData() const;
  Bounds localBounds() const override;

 private:
  mutable std::shared_ptr<Material> own_;
  mutable bool warnedShape_ = false;
};

}  // namespace sn
