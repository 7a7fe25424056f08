#pragma once
// Asset loaders of the renderer: pictures (PNG, JPEG) as Texture, TrueType fonts as Font,
// material files (JSON) as Material, animator files (JSON) as AnimatorController, and Wavefront
// OBJ models as Mesh.

namespace sn {

class AssetCache;

/// Registers the loaders on the cache. The cache must outlive them (materials load their
/// textures through it).
void RegisterRenderAssets(AssetCache& assets);

}  // namespace sn
