#pragma once
// SceneDump: the JSON state dump of a running game: every object of the loaded scenes (path,
// name, tag, layer, active flags, world position and rotation, every declared field of every
// component), the time scale, the frame count and the active scene.

#include <nlohmann/json.hpp>

namespace sn {

class Engine;

class SceneDump {
 public:
  static nlohmann::json Dump(Engine& engine);
};

}  // namespace sn
