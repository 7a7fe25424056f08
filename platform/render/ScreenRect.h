#pragma once
// ScreenRect: a rectangle in screen pixels, from its lower-left corner (x, y) with y up.

#include "platform/core/Math.h"

namespace sn {

struct ScreenRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vec2 p) const {
    return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
  }
  /// The overlap of two rectangles (zero-sized when they do not overlap).
  ScreenRect Intersect(const ScreenRect& o) const {
    const float x0 = glm::max(x, o.x), y0 = glm::max(y, o.y);
    const float x1 = glm::min(xMax(), o.xMax()), y1 = glm::min(yMax(), o.yMax());
    return {x0, y0, glm::max(0.0f, x1 - x0), glm::max(0.0f, y1 - y0)};
  }
  bool operator==(const ScreenRect&) const = default;
};

}  // namespace sn
