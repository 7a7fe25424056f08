#pragma once
// Asset loaders of the renderer: pictures (PNG, JPEG) as Texture, TrueType fonts as Font,
// material files (JSON) as Material, animator files (JSON) as AnimatorController, and Wavefront
// OBJ models as Mesh.

namespace sn {

class AssetCache;

/// What picture files keep when they load.
enum class PictureLoading {
  Decode,           ///< decoded; the pixels stay (tests, tools)
  DecodeForUpload,  ///< decoded; the pixels go once the window has uploaded them
  SizeOnly,         ///< only the size is read (runs that draw nothing: headless)
};

/// Registers the loaders on the cache. The cache must outlive them (materials load their
/// textures through it).
void RegisterRenderAssets(AssetCache& assets, PictureLoading pictures = PictureLoading::Decode);

}  // namespace sn
