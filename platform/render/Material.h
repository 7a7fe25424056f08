#pragma once
// Material: how a surface looks: a texture, a colour that tints it, tiling and offset of the
// texture coordinates, and a few switches. Materials are shared: every renderer that names the
// same material file draws with the same object, and swapping a renderer's material (a door
// going from closed to open) is one pointer change.
//
// File format (JSON), all keys optional:
//   { "texture": "textures/floor_tiles.png", "color": [1, 1, 1, 1] or "#RRGGBB",
//     "tiling": [1, 1], "offset": [0, 0], "worldUV": false, "transparent": false,
//     "unlit": false, "doubleSided": false }
// worldUV takes the texture coordinates from the world position on the face's main plane, so
// the texture repeats `tiling` times per unit whatever the object's scale (walls and floors).

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"
#include "platform/scene/Asset.h"

namespace sn {

class AssetCache;
class Texture;

class Material : public Asset {
 public:
  std::shared_ptr<Texture> texture;  ///< none: plain colour
  Color color;
  Vec2 tiling{1, 1};
  Vec2 offset{0, 0};
  bool worldUV = false;
  bool transparent = false;  ///< blended and drawn after opaque surfaces, far to near
  bool unlit = false;        ///< ignores ambient and sun (fog still applies)
  bool doubleSided = false;  ///< drawn from both sides

  /// Reads a material from JSON; its texture loads through `assets` (when given). nullptr and
  /// `error` on a bad value or a texture that does not load.
  static std::shared_ptr<Material> FromJson(const nlohmann::json& json, AssetCache* assets,
                                            std::string& error);
  /// True when two materials draw the same (so they can share a draw call).
  bool SameLook(const Material& other) const;
};

}  // namespace sn
