#pragma once
// SceneLighting: the light of the world for one frame: an ambient colour, a soft directional
// "sun" term so that faces read apart, and distance fog. It comes from the scene file's
// settings ("settings" -> "render"), then the last enabled AmbientLightOverride tints the
// ambient (the red finale lighting).
//
//   "settings": { "render": {
//       "ambientColor": [0.9, 0.9, 0.85], "ambientIntensity": 1.0,
//       "sunDirection": [0.3, -1, 0.2], "sunColor": [1, 1, 1], "sunIntensity": 0.25,
//       "fog": true, "fogColor": [0.6, 0.6, 0.6], "fogMode": "linear",
//       "fogStart": 20, "fogEnd": 120, "fogDensity": 0.02 } }
//
// A surface's colour is texture * colour * (ambient * intensity + sun * max(0, n . -dir)),
// then mixed toward the fog colour by distance.

#include <string>

#include "platform/core/Math.h"

namespace sn {

class Engine;
class SceneSettings;

enum class FogMode { Linear = 0, Exponential = 1, ExponentialSquared = 2 };

struct SceneLighting {
  Color ambientColor{1, 1, 1, 1};
  float ambientIntensity = 1;
  Vec3 sunDirection{0.35f, -1, 0.25f};  ///< the way the light travels
  Color sunColor{1, 1, 1, 1};
  float sunIntensity = 0.25f;
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  FogMode fogMode = FogMode::Linear;
  float fogStart = 20;
  float fogEnd = 150;
  float fogDensity = 0.02f;

  /// Reads the "render" section; absent or malformed values keep their defaults (a malformed
  /// one with a warning).
  static SceneLighting FromSettings(const SceneSettings& settings);
  /// The lighting of the engine's active scene with the overrides that are active now.
  static SceneLighting Current(const Engine& engine);
  /// The ambient light a surface receives (colour times intensity).
  Vec3 ambient() const {
    return Vec3(ambientColor.r, ambientColor.g, ambientColor.b) * ambientIntensity;
  }
  /// How much of the fog colour covers a surface at this distance, in [0, 1].
  float FogAmount(float distance) const;
};

}  // namespace sn
