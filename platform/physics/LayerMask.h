#pragma once
// LayerMask: a set of the 32 scene layers, one bit per layer (bit n = layer n). Casts take one
// to choose the layers they may hit. In scene files a mask field is written as its integer value
// (-1 for every layer). The name helpers read the layer names of the engine's PhysicsWorld (the
// built-in names when there is none).

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/scene/FieldType.h"

namespace sn {

class Engine;

struct LayerMask {
  uint32_t value = 0;

  static constexpr int kDefault = 0;
  static constexpr int kIgnoreRaycast = 2;

  static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }
  static constexpr LayerMask Nothing() { return {0}; }
  /// Every layer but "Ignore Raycast" (2): what casts hit unless told otherwise.
  static constexpr LayerMask DefaultRaycastLayers() { return {~(1u << kIgnoreRaycast)}; }
  /// The mask of one layer; empty for numbers outside 0-31.
  static constexpr LayerMask Of(int layer) { return {layer >= 0 && layer < 32 ? 1u << layer : 0u}; }

  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < 32 && ((value >> layer) & 1u) != 0;
  }
  constexpr LayerMask operator|(LayerMask o) const { return {value | o.value}; }
  constexpr LayerMask operator&(LayerMask o) const { return {value & o.value}; }
  constexpr LayerMask operator~() const { return {~value}; }
  bool operator==(const LayerMask&) const = default;

  /// The layer of that name, or -1.
  static int NameToLayer(const Engine& engine, std::string_view name);
  /// The name of a layer; empty for unnamed layers and numbers outside 0-31.
  static std::string LayerToName(const Engine& engine, int layer);
  /// The mask of the named layers; unknown names add nothing.
  static LayerMask GetMask(const Engine& engine, std::initializer_list<std::string_view> names);
};

/// A layer mask field loads and dumps as an integer.
template <>
struct FieldTypeOf<LayerMask> {
  static const FieldType& Get() {
    static const FieldType type = [] {
      FieldType t{FieldKind::Enum, "layer mask"};
      t.getEnum = [](const void* f) {
        return static_cast<long long>(static_cast<const LayerMask*>(f)->value);
      };
      t.setEnum = [](void* f, long long v) {
        static_cast<LayerMask*>(f)->value = static_cast<uint32_t>(v);
      };
      return t;
    }();
    return type;
  }
};

}  // namespace sn
