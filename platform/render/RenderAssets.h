#pragma once
// Asset loaders of the renderer: pictures (PNG, JPEG) as Texture, TrueType fonts as Font,
// material files (JSON) as Material, animator files (JSON) as AnimatorController, and Wavefront
// OBJ models as Mesh.

#include <functional>
#include <memory>

namespace sn {

class AssetCache;
class Texture;

/// What picture files keep when they load.
enum class PictureLoading {
  Decode,           ///< decoded; the pixels stay (tests, tools)
  DecodeForUpload,  ///< decoded; the pixels go once the window has uploaded them
  SizeOnly,         ///< only the size is read (runs that draw nothing: headless)
};

/// Called with each picture file as soon as it has loaded: a window uploads it there and lets go
/// of its pixels, so the decoded pixels of a whole scene are never held at once.
using PictureLoaded = std::function<void(const std::shared_ptr<const Texture>&)>;

/// Registers the loaders on the cache. The cache must outlive them (materials load their
/// textures through it).
void RegisterRenderAssets(AssetCache& assets, PictureLoading pictures = PictureLoading::Decode,
                          PictureLoaded onLoaded = {});

}  // namespace sn
