/*
 * Samples a keyed curve at one time. Evaluate puts the keys in time order, EvaluateSorted answers
 * for the ends and finds the segment, and Hermite blends the segment's two keys. Nothing is
 * cached, so out-of-order keys are copied and sorted on every call.
 */
#include "platform/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace sn {

namespace {

float Hermite(const Vec4& a, const Vec4& b, float time) {
  const float span = b.x - a.x;
  if (!(span > 0)) return b.y;
  const float outTangent = a.w;
  const float inTangent = b.z;
  if (std::isinf(outTangent) || std::isinf(inTangent)) return a.y;
  const float s = (time - a.x) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  return (2 * s3 - 3 * s2 + 1) * a.y + (s3 - 2 * s2 + s) * span * outTangent +
         (-2 * s3 + 3 * s2) * b.y + (s3 - s2) * span * inTangent;
}

}  // namespace

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  const auto earlier = [](const Vec4& a, const Vec4& b) { return a.x < b.x; };
  if (!std::is_sorted(keys.begin(), keys.end(), earlier)) {
    std::vector<Vec4> sorted = keys;
    // Stable, so keys that share a time keep their given order; between the ends, the last of them
    // supplies the value at that time.
    std::stable_sort(sorted.begin(), sorted.end(), earlier);
    return EvaluateSorted(sorted, time);
  }
  return EvaluateSorted(keys, time);
}

float AnimationCurve::EvaluateSorted(const std::vector<Vec4>& sorted, float time) {
  if (!(time > sorted.front().x)) return sorted.front().y;
  if (!(time < sorted.back().x)) return sorted.back().y;
  // The checks above leave time strictly between the first and last key, so next has a key before
  // it and is not end().
  const auto next = std::upper_bound(sorted.begin(), sorted.end(), time,
                                     [](float t, const Vec4& k) { return t < k.x; });
  return Hermite(*(next - 1), *next, time);
}

}  // namespace sn
