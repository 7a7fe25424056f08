/*
 * Finds two boxes in one pass over a picture's RGBA8 texels: the bounds of what has alpha, and a
 * box of matching texels around the middle. The size is checked first, since the grid reads the
 * pixels without bounds checks. The visible box comes next, and the uniform one is sought only
 * when something is visible.
 */
#include "platform/render/PictureRegions.h"

#include <cstring>

namespace sn {

namespace {

class TexelGrid {
 public:
  TexelGrid(int width, int height, const uint8_t* rgba) : w_(width), h_(height), rgba_(rgba) {}
  const uint8_t* at(int x, int y) const {
    return rgba_ + (static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)) * 4;
  }
  bool Seen(int x, int y) const { return at(x, y)[3] != 0; }
  bool RowSeen(int y) const {
    for (int x = 0; x < w_; ++x)
      if (Seen(x, y)) return true;
    return false;
  }
  bool ColumnSeen(int x, int y0, int y1) const {
    for (int y = y0; y <= y1; ++y)
      if (Seen(x, y)) return true;
    return false;
  }
  int width() const { return w_; }
  int height() const { return h_; }

 private:
  int w_, h_;
  const uint8_t* rgba_;
};

// Scans in from each side; an opaque picture stops at its first texel on every side.
PictureRegions::Box VisibleBounds(const TexelGrid& g) {
  PictureRegions::Box b;
  int y0 = 0;
  while (y0 < g.height() && !g.RowSeen(y0))
    ++y0;
  // No row has alpha, so the default empty box is returned; past this point row y0 stops the
  // unbounded scans below.
  if (y0 == g.height()) return b;
  int y1 = g.height() - 1;
  while (!g.RowSeen(y1))
    --y1;
  int x0 = 0;
  while (!g.ColumnSeen(x0, y0, y1))
    ++x0;
  int x1 = g.width() - 1;
  while (!g.ColumnSeen(x1, y0, y1))
    --x1;
  return {x0, y0, x1, y1};
}

// Grows a box from the middle texel, a side at a time, while the new row or column matches.
PictureRegions::Box UniformMiddle(const TexelGrid& g, std::array<uint8_t, 4>& color) {
  const int cx = g.width() / 2, cy = g.height() / 2;
  std::memcpy(color.data(), g.at(cx, cy), 4);
  const bool clear = color[3] == 0;
  const auto matches = [&](int x, int y) {
    // Texels of alpha 0 match whatever their colour bytes; otherwise all four bytes must be equal.
    return clear ? !g.Seen(x, y) : std::memcmp(g.at(x, y), color.data(), 4) == 0;
  };
  const auto rowMatches = [&](int y, int x0, int x1) {
    for (int x = x0; x <= x1; ++x)
      if (!matches(x, y)) return false;
    return true;
  };
  const auto columnMatches = [&](int x, int y0, int y1) {
    for (int y = y0; y <= y1; ++y)
      if (!matches(x, y)) return false;
    return true;
  };
  PictureRegions::Box b{cx, cy, cx, cy};
  bool left = true, right = true, down = true, up = true;
  while (left || right || down || up) {
    // A side that fails once stays stopped: the box only grows, so the blocking texel stays in its
    // way. In a 5 x 5 picture with a differing one-texel border, the box goes from (2, 2) to 1..3
    // on both axes, then all four sides stop.
    left = left && b.x0 > 0 && columnMatches(b.x0 - 1, b.y0, b.y1);
    if (left) --b.x0;
    right = right && b.x1 + 1 < g.width() && columnMatches(b.x1 + 1, b.y0, b.y1);
    if (right) ++b.x1;
    // Rows are tested over the columns just added, so the new corners are checked too.
    down = down && b.y0 > 0 && rowMatches(b.y0 - 1, b.x0, b.x1);
    if (down) --b.y0;
    up = up && b.y1 + 1 < g.height() && rowMatches(b.y1 + 1, b.x0, b.x1);
    if (up) ++b.y1;
  }
  return b;
}

}  // namespace

PictureRegions PictureRegions::Of(int width, int height, const std::vector<uint8_t>& rgba) {
  PictureRegions r;
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    return r;
  const TexelGrid grid(width, height, rgba.data());
  r.visible = VisibleBounds(grid);
  if (!r.visible.empty()) r.uniform = UniformMiddle(grid, r.color);
  return r;
}

}  // namespace sn
