/*
 * Settles what a renderer draws with at the moment of the call: a loaded asset wins over the plain
 * fields, and an unknown shape name falls back to the box, so neither the material nor the mesh
 * comes back null.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace sn {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
  t.Field("mesh", &MeshRenderer::mesh)
      .Field("model", &MeshRenderer::model)
      .Field("material", &MeshRenderer::material)
      .Field("texture", &MeshRenderer::texture)
      .Field("color", &MeshRenderer::color)
      .Field("tiling", &MeshRenderer::tiling)
      .Field("worldUV", &MeshRenderer::worldUV);
}

std::shared_ptr<Material> MeshRenderer::sharedMaterial() const {
  if (material.asset) return material.asset;
  if (!own_) own_ = std::make_shared<Material>();
  // Copied on each call, so a changed field shows at the next one while the object stays the same;
  // edits made to these four values through the returned pointer are overwritten.
  own_->texture = texture.asset;
  own_->color = color;
  own_->tiling = tiling;
  own_->worldUV = worldUV;
  return own_;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  // The path is read before the move below empties `m`.
  material.path = m ? m->path() : std::string();
  material.asset = std::move(m);
}

std::shared_ptr<const Mesh> MeshRenderer::meshData() const {
  if (model.asset) return model.asset;
  if (auto shape = Mesh::Shape(mesh)) return shape;
  if (!warnedShape_) {
    warnedShape_ = true;
    Log::Warning("MeshRenderer: unknown mesh '" + mesh + "'; drawing a box", ToText());
  }
  return Mesh::Box();
}

Bounds MeshRenderer::localBounds() const {
  return meshData()->bounds();
}

}  // namespace sn
