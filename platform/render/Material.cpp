/*
 * Reads a Material from JSON strictly: the first unknown key or bad value ends the read with null
 * and an error that names the key, so a half-read material is never returned. The small readers
 * put the reason in their `error`, and FromJson adds the key in front of it. Keys left out keep
 * the defaults of the class.
 */
#include "platform/render/Material.h"

#include <cmath>

#include "platform/render/Texture.h"
#include "platform/scene/AssetCache.h"
#include "platform/scene/FieldValue.h"

namespace sn {

namespace {

// Tiling and offset beyond this many repeats say nothing a surface can show.
constexpr double kMaxUv = 10000;
// Colour channels tint a texture; above this they only wash it out.
constexpr double kMaxChannel = 16;

// Every element of `v` a finite number within [lo, hi].
bool NumbersWithin(const nlohmann::json& v, double lo, double hi) {
  for (const auto& n : v) {
    if (!n.is_number()) return false;
    const double d = n.get<double>();
    // NaN compares false with both bounds, so it takes the isfinite test to turn it away.
    if (!std::isfinite(d) || d < lo || d > hi) return false;
  }
  return true;
}

bool ReadVec2(const nlohmann::json& v, Vec2& out, std::string& error) {
  if (!v.is_array() || v.size() != 2 || !NumbersWithin(v, -kMaxUv, kMaxUv)) {
    error = "expected [x, y], each from -10000 to 10000";
    return false;
  }
  out = {v[0].get<float>(), v[1].get<float>()};
  return true;
}

bool ReadColor(const nlohmann::json& v, Color& out, std::string& error) {
  // The range check applies to the array form alone; another form, such as a "#RRGGBB" string,
  // goes straight to FieldValue::Read, whose result is final.
  if (v.is_array() && !NumbersWithin(v, 0, kMaxChannel)) {
    error = "expected colour channels from 0 to 16";
    return false;
  }
  return FieldValue::Read(v, FieldTypeOf<Color>::Get(), &out, error);
}

bool ReadBool(const nlohmann::json& v, bool& out, std::string& error) {
  if (!v.is_boolean()) {
    error = "expected true or false";
    return false;
  }
  out = v.get<bool>();
  return true;
}

}  // namespace

std::shared_ptr<Material> Material::FromJson(const nlohmann::json& json, AssetCache* assets,
                                             std::string& error) {
  if (!json.is_object()) {
    error = "a material is a JSON object";
    return nullptr;
  }
  auto m = std::make_shared<Material>();
  for (const auto& [key, value] : json.items()) {
    std::string why;
    bool ok = true;
    if (key == "texture") {
      if (!value.is_string()) {
        ok = false;
        why = "expected an asset path";
      } else if (!value.get<std::string>().empty() && assets) {
        // Reached with a path and a cache; an empty path or a null `assets` leaves the texture
        // unset and still counts as success.
        m->texture = assets->Load<Texture>(value.get<std::string>(), why);
        ok = m->texture != nullptr;
      }
    } else if (key == "color") {
      ok = ReadColor(value, m->color, why);
    } else if (key == "tiling") {
      ok = ReadVec2(value, m->tiling, why);
    } else if (key == "offset") {
      ok = ReadVec2(value, m->offset, why);
    } else if (key == "worldUV") {
      ok = ReadBool(value, m->worldUV, why);
    } else if (key == "transparent") {
      ok = ReadBool(value, m->transparent, why);
    } else if (key == "unlit") {
      ok = ReadBool(value, m->unlit, why);
    } else if (key == "doubleSided") {
      ok = ReadBool(value, m->doubleSided, why);
    } else {
      ok = false;
      why = "unknown key";
    }
    if (!ok) {
      error = "'" + key + "': " + why;
      return nullptr;
    }
  }
  return m;
}

bool Material::SameLook(const Material& o) const {
  // Textures compare by pointer, so equal pictures held in two objects count as different, and
  // numbers must match exactly. A new field that changes how a surface is drawn has to join this
  // list, or materials that differ would pass as the same.
  return texture == o.texture && color == o.color && tiling == o.tiling && offset == o.offset &&
         worldUV == o.worldUV && transparent == o.transparent && unlit == o.unlit &&
         doubleSided == o.doubleSided;
}

}  // namespace sn
