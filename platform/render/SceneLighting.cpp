/*
 * Gathers the light and fog values of a frame and works out how much fog covers a surface. Current
 * starts from the defaults, takes the active scene's settings if there is a scene, and lets one
 * AmbientLightOverride change the result last.
 */
#include "platform/render/SceneLighting.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/AmbientLightOverride.h"
#include "platform/scene/Engine.h"
#include "platform/scene/FieldValue.h"
#include "platform/scene/SceneSettings.h"

namespace sn {

namespace {

template <class T>
void ReadInto(const nlohmann::json& section, const char* key, T& out) {
  if (!section.contains(key)) return;
  std::string error;
  if (!FieldValue::Read(section[key], FieldTypeOf<T>::Get(), &out, error)) {
    Log::Warning(std::string("render settings: '") + key + "': " + error);
  }
}

}  // namespace

SceneLighting SceneLighting::FromSettings(const SceneSettings& settings) {
  SceneLighting l;
  const nlohmann::json& json = settings.json();
  if (!json.is_object() || !json.contains("render")) return l;
  const nlohmann::json& s = json["render"];
  if (!s.is_object()) {
    Log::Warning("render settings: expected an object");
    return l;
  }
  ReadInto(s, "ambientColor", l.ambientColor);
  ReadInto(s, "ambientIntensity", l.ambientIntensity);
  ReadInto(s, "sunDirection", l.sunDirection);
  ReadInto(s, "sunColor", l.sunColor);
  ReadInto(s, "sunIntensity", l.sunIntensity);
  ReadInto(s, "fog", l.fog);
  ReadInto(s, "fogColor", l.fogColor);
  ReadInto(s, "fogStart", l.fogStart);
  ReadInto(s, "fogEnd", l.fogEnd);
  ReadInto(s, "fogDensity", l.fogDensity);
  if (s.contains("fogMode")) {
    // A value that is not a string ends like an unknown name: a warning, and the default mode
    // stays.
    const std::string mode = s["fogMode"].is_string() ? s["fogMode"].get<std::string>() : "";
    if (mode == "linear") {
      l.fogMode = FogMode::Linear;
    } else if (mode == "exp") {
      l.fogMode = FogMode::Exponential;
    } else if (mode == "exp2") {
      l.fogMode = FogMode::ExponentialSquared;
    } else {
      Log::Warning("render settings: 'fogMode': expected \"linear\", \"exp\" or \"exp2\"");
    }
  }
  // A vector of almost no length has no direction and normalizing it would divide by about zero,
  // so the light falls straight down instead.
  if (glm::length(l.sunDirection) < 1e-6f) l.sunDirection = {0, -1, 0};
  l.sunDirection = glm::normalize(l.sunDirection);
  return l;
}

SceneLighting SceneLighting::Current(const Engine& engine) {
  SceneLighting l;
  if (const Scene* scene = engine.activeScene()) l = FromSettings(scene->settings());
  const AmbientLightOverride* winner = nullptr;
  for (const AmbientLightOverride* o : engine.FindObjectsOfType<AmbientLightOverride>()) {
    // The highest serial wins, whatever order the search returns the overrides in.
    if (!winner || o->enabledSerial() > winner->enabledSerial()) winner = o;
  }
  if (winner) winner->Apply(l);
  return l;
}

float SceneLighting::FogAmount(float distance) const {
  if (!fog) return 0;
  distance = std::max(0.0f, distance);
  float visible = 1;
  switch (fogMode) {
    case FogMode::Linear:
      // With start 20 and end 120, a distance of 70 leaves (120 - 70) / 100 = 0.5 visible. An end
      // at or before the start would divide by zero or flip the ramp, so it becomes a hard edge at
      // fogStart.
      visible = fogEnd > fogStart ? (fogEnd - distance) / (fogEnd - fogStart)
                                  : (distance < fogStart ? 1.0f : 0.0f);
      break;
    case FogMode::Exponential:
      // Density 0.02 at distance 50 gives exp(-1), about 0.37 visible and 0.63 fog.
      visible = std::exp(-fogDensity * distance);
      break;
    case FogMode::ExponentialSquared:
      // Squaring keeps near surfaces clearer: density 0.02 at distance 25 leaves about 0.78
      // visible, against 0.61 in the plain exponential mode.
      visible = std::exp(-(fogDensity * distance) * (fogDensity * distance));
      break;
  }
  return 1 - std::clamp(visible, 0.0f, 1.0f);
}

}  // namespace sn
