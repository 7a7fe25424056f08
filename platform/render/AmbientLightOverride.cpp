/*
 * Hands each enabled override a rising number and writes its colour, intensity and optional fog
 * tint into the scene's lighting.
 */
#include "platform/render/AmbientLightOverride.h"

#include "platform/render/SceneLighting.h"

namespace sn {

namespace {
// Counts from 1 across all overrides, so serial 0 means never enabled.
uint64_t NextSerial() {
  static uint64_t serial = 0;
  return ++serial;
}
}  // namespace

void AmbientLightOverride::Describe(TypeBuilder<AmbientLightOverride>& t) {
  t.Field("color", &AmbientLightOverride::color)
      .Field("intensity", &AmbientLightOverride::intensity)
      .Field("tintFog", &AmbientLightOverride::tintFog);
}

void AmbientLightOverride::OnEnable() {
  serial_ = NextSerial();
}

void AmbientLightOverride::Apply(SceneLighting& l) const {
  l.ambientColor = color;
  l.ambientIntensity = intensity;
  if (tintFog) {
    // Multiplies per channel: fog 0.5 grey under (1, 0.25, 0.25) becomes (0.5, 0.125, 0.125). A
    // second call on the same `l` would tint it again.
    l.fogColor = {l.fogColor.r * color.r, l.fogColor.g * color.g, l.fogColor.b * color.b, 1};
  }
}

}  // namespace sn
