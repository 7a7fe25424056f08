#pragma once
// AmbientLightOverride: while enabled on an active object, the world's ambient light takes its
// colour and intensity (the red finale lighting is an inactive object carrying one, switched on
// by the game). When several are active, the one enabled last wins; when it goes, the previous
// one (or the scene's own light) is back.

#include <cstdint>

#include "platform/scene/Component.h"

namespace sn {

struct SceneLighting;

class AmbientLightOverride : public Component {
  SN_COMPONENT(AmbientLightOverride, Component)

 public:
  Color color{1, 0.25f, 0.25f, 1};
  float intensity = 1;
  /// Also tint the fog (so distant walls turn the same colour).
  bool tintFog = true;

  static void Describe(TypeBuilder<AmbientLightOverride>& t);
  void OnEnable() override;

  /// Puts this override's light into `lighting`.
  void Apply(SceneLighting& lighting) const;
  /// Grows each time an override is enabled; the highest active one wins.
  uint64_t enabledSerial() const { return serial_; }

 private:
  uint64_t serial_ = 0;
};

}  // namespace sn
