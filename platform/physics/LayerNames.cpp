/*
 * Keeps the table of layer names and fills its free slots from scene settings. Load checks each
 * entry and passes the good ones to Set, which protects the built-in names, while an unnamed layer
 * is held as an empty string.
 */
#include "platform/physics/LayerNames.h"

#include <charconv>

#include <nlohmann/json.hpp>

namespace sn {

namespace {
// LayerToName returns a reference, so a number out of range needs a string that outlives the call.
const std::string kNoName;
}

LayerNames::LayerNames() {
  Reset();
}

void LayerNames::Reset() {
  names_.fill(std::string());
  names_[0] = "Default";
  names_[1] = "TransparentFX";
  names_[2] = "Ignore Raycast";
  names_[4] = "Water";
  names_[5] = "UI";
}

bool LayerNames::IsBuiltIn(int layer) {
  return layer == 0 || layer == 1 || layer == 2 || layer == 4 || layer == 5;
}

bool LayerNames::Set(int layer, std::string name) {
  if (layer < 0 || layer >= kCount || IsBuiltIn(layer) || name.empty()) return false;
  names_[static_cast<size_t>(layer)] = std::move(name);
  return true;
}

std::vector<std::string> LayerNames::Load(const nlohmann::json& section) {
  std::vector<std::string> problems;
  if (!section.is_object()) {
    problems.push_back("the layers section is not an object");
    return problems;
  }
  for (const auto& [key, value] : section.items()) {
    int layer = -1;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), layer);
    // The whole key must be a number: "8x" parses as 8 but stops before the end, so it is refused.
    if (error != std::errc() || end != key.data() + key.size() || layer < 0 || layer >= kCount) {
      problems.push_back("'" + key + "' is not a layer number from 0 to 31");
      continue;
    }
    if (!value.is_string() || value.get<std::string>().empty()) {
      problems.push_back("layer " + key + " needs a name");
      continue;
    }
    // Range and empty name were checked above, so a refusal here can only mean a built-in layer.
    if (!Set(layer, value.get<std::string>())) {
      problems.push_back("layer " + key + " is built in and keeps its name");
    }
  }
  return problems;
}

int LayerNames::NameToLayer(std::string_view name) const {
  // Without this check, an empty name would match the first unnamed layer.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i) {
    if (names_[static_cast<size_t>(i)] == name) return i;
  }
  return -1;
}

const std::string& LayerNames::LayerToName(int layer) const {
  if (layer < 0 || layer >= kCount) return kNoName;
  return names_[static_cast<size_t>(layer)];
}

}  // namespace sn
