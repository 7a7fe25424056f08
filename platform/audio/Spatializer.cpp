/*
 * Turns the positions of a source and a listener into left and right gains. Gains measures the
 * distance for Attenuation, feeds the direction from PanOf into Pan, then mixes the product with
 * unity gain by the blend. All of it is stateless.
 */
#include "platform/audio/Spatializer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sn {

float Spatializer::Attenuation(float distance, float minDistance, float maxDistance,
                               AudioRolloff rolloff) {
  const float lo = std::max(minDistance, 0.0f);
  const float hi = std::max(maxDistance, lo);
  // With minimum 2 and maximum 10, distance 4 gives 0.5 inverse and 0.75 linear.
  if (!(distance > lo)) return 1.0f;  // also catches NaN
  if (rolloff == AudioRolloff::Linear) {
    // Returning here also keeps equal limits from dividing by zero below.
    if (distance >= hi) return 0.0f;
    return (hi - distance) / (hi - lo);
  }
  if (lo <= 0.0f) return 0.0f;
  return lo / std::min(distance, hi);
}

StereoGain Spatializer::Pan(float pan) {
  const float p = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
  // Maps |p| from 0..1 to 45..90 degrees; scaling by sqrt 2 makes the centre 1, and half pan
  // leaves about 0.54.
  const float angle = (std::abs(p) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
  const float far = std::clamp(std::numbers::sqrt2_v<float> * std::cos(angle), 0.0f, 1.0f);
  return p >= 0 ? StereoGain{far, 1.0f} : StereoGain{1.0f, far};
}

float Spatializer::PanOf(Vec3 listenerPosition, Quat listenerRotation, Vec3 sourcePosition) {
  const Vec3 offset = sourcePosition - listenerPosition;
  const float distance = glm::length(offset);
  if (!(distance > 1e-6f)) return 0.0f;
  // The inverse rotation brings the world offset into the listener's frame, where x is sideways.
  const Vec3 local = glm::inverse(listenerRotation) * offset;
  return std::clamp(local.x / distance, -1.0f, 1.0f);
}

StereoGain Spatializer::Gains(Vec3 listenerPosition, Quat listenerRotation, Vec3 sourcePosition,
                              float spatialBlend, float minDistance, float maxDistance,
                              AudioRolloff rolloff) {
  const float blend = std::isfinite(spatialBlend) ? std::clamp(spatialBlend, 0.0f, 1.0f) : 0.0f;
  if (blend == 0.0f) return {};
  const float distance = glm::length(sourcePosition - listenerPosition);
  const float att = Attenuation(distance, minDistance, maxDistance, rolloff);
  const StereoGain pan = Pan(PanOf(listenerPosition, listenerRotation, sourcePosition));
  return {(1.0f - blend) + blend * att * pan.left, (1.0f - blend) + blend * att * pan.right};
}

}  // namespace sn
