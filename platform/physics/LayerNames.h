#pragma once
// LayerNames: the names of the 32 scene layers. Layers 0 "Default", 1 "TransparentFX",
// 2 "Ignore Raycast", 4 "Water" and 5 "UI" are built in; every other layer is free for the scenes,
// which name them in the "layers" section of their settings: {"layers": {"8": "Walls"}}.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace sn {

class LayerNames {
 public:
  static constexpr int kCount = 32;

  /// Only the built-in names.
  LayerNames();
  void Reset();
  static bool IsBuiltIn(int layer);
  /// Names a free layer. False (and nothing changes) for built-in layers, numbers outside 0-31
  /// and empty names.
  bool Set(int layer, std::string name);
  /// Reads a "layers" settings section. Entries that cannot be used are skipped; the returned
  /// lines say why (empty when everything was taken).
  std::vector<std::string> Load(const nlohmann::json& section);

  /// The lowest layer of that name, or -1.
  int NameToLayer(std::string_view name) const;
  /// The name of a layer; empty for unnamed layers and numbers outside 0-31.
  const std::string& LayerToName(int layer) const;

 private:
  std::array<std::string, kCount> names_;
};

}  // namespace sn
