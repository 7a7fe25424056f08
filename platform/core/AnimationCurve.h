#pragma once
// AnimationCurve: a value over time given by keys, each (time, value, inTangent, outTangent),
// joined by cubic Hermite segments. Before the first key and after the last the curve holds the
// end value. Keys are evaluated in time order whatever order they were given in; an infinite
// tangent makes the segment a step that keeps the earlier key's value.

#include <initializer_list>
#include <vector>

#include "platform/core/Math.h"

namespace sn {

class AnimationCurve {
 public:
  /// (time, value, inTangent, outTangent)
  std::vector<Vec4> keys;

  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Vec4> k) : keys(k) {}

  /// The value at `time`; 0 for a curve without keys.
  float Evaluate(float time) const;

 private:
  static float EvaluateSorted(const std::vector<Vec4>& sorted, float time);
};

}  // namespace sn
