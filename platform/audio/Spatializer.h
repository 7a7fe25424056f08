#pragma once
// Spatializer: the gains of a sound in the world as the listener hears it: distance attenuation
// between a minimum and a maximum distance, and stereo panning by the direction of the source in
// the listener's frame (+X is the listener's right, see platform/core/Math.h).

#include "platform/core/Math.h"

namespace sn {

/// How loudness falls off between the minimum and maximum distance.
enum class AudioRolloff {
  Inverse = 0,  ///< minDistance / distance, held at its value at maxDistance beyond it
  Linear = 1,   ///< 1 at minDistance falling in a straight line to 0 at maxDistance
};

/// Left and right output gains.
struct StereoGain {
  float left = 1;
  float right = 1;
};

class Spatializer {
 public:
  /// Loudness factor in [0, 1] at `distance` (1 within minDistance).
  static float Attenuation(float distance, float minDistance, float maxDistance,
                           AudioRolloff rolloff);
  /// Gains for a pan in [-1 (left), 1 (right)]: the near side stays at 1 and the far side falls
  /// off with a constant-power law (0 at full pan).
  static StereoGain Pan(float pan);
  /// The pan of a source at `sourcePosition` heard by a listener at `listenerPosition` facing
  /// `listenerRotation`: the sideways part of the direction to it, 0 for a source at the
  /// listener.
  static float PanOf(Vec3 listenerPosition, Quat listenerRotation, Vec3 sourcePosition);
  /// Full gains of a source: `spatialBlend` 0 is a plain 2D sound (1, 1), 1 the attenuated and
  /// panned 3D sound, values between mix the two.
  static StereoGain Gains(Vec3 listenerPosition, Quat listenerRotation, Vec3 sourcePosition,
                          float spatialBlend, float minDistance, float maxDistance,
                          AudioRolloff rolloff);
};

}  // namespace sn
