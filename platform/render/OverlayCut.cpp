#include "platform/render/OverlayCut.h"

#include <algorithm>
#include <cmath>

namespace sn {

namespace {

// How far, in texels of the full-size picture, the filter reaches from a sample point: a
// bilinear footprint on the coarsest level sampled spans 1.5 of that level's texels to either
// side. Trilinear filtering at a level of detail between k and k + 1 samples both; a texel of
// slack covers the rasterizer's rounding.
int Reach(const ScreenRect& quad, const ScreenRect& uv, int width, int height, int levels) {
  int level = 0;
  if (levels > 1) {
    const float rho = std::max(static_cast<float>(width) * uv.width / quad.width,
                               static_cast<float>(height) * uv.height / quad.height);
    if (rho > 1) {
      level = std::min(levels - 1, static_cast<int>(std::floor(std::log2(rho) + 0.1f)) + 1);
    }
  }
  return (2 << level) + 1;
}

// One axis of the quad: texel coordinates of the picture to pixel coordinates on the screen.
struct Axis {
  float quadStart, quadLength, uvStart, uvLength;
  int texels;
  float ToPixel(int texel) const {
    const float u = static_cast<float>(texel) / static_cast<float>(texels);
    return quadStart + (u - uvStart) / uvLength * quadLength;
  }
  int First() const { return static_cast<int>(std::floor(quadStart)); }
  int End() const { return static_cast<int>(std::ceil(quadStart + quadLength)); }
  // The pixels that can show texels [lo, hi) (and their reach), within the quad. The whole quad
  // when the reach passes the picture's edge, where a repeating picture wraps around.
  void Shown(int lo, int hi, int reach, int& first, int& end) const {
    first = First();
    end = End();
    if (lo - reach < 0 || hi + reach > texels) return;
    first = std::max(first, static_cast<int>(std::floor(ToPixel(lo - reach))));
    end = std::min(end, static_cast<int>(std::ceil(ToPixel(hi + reach))));
  }
  // The pixels whose centres sample only texels [lo, hi) (none when first >= end).
  void Inside(int lo, int hi, int reach, int& first, int& end) const {
    first = static_cast<int>(std::ceil(ToPixel(lo + reach)));
    end = static_cast<int>(std::floor(ToPixel(hi - reach)));
  }
};

}  // namespace

std::vector<OverlayCut::PixelRect> OverlayCut::Ring() const {
  if (shown.empty()) return {};
  if (middle.empty()) return {shown};
  const PixelRect parts[4] = {{shown.x0, shown.y0, shown.x1, middle.y0},
                              {shown.x0, middle.y1, shown.x1, shown.y1},
                              {shown.x0, middle.y0, middle.x0, middle.y1},
                              {middle.x1, middle.y0, shown.x1, middle.y1}};
  std::vector<PixelRect> ring;
  for (const PixelRect& p : parts)
    if (!p.empty()) ring.push_back(p);
  return ring;
}

std::optional<OverlayCut> OverlayCut::For(const ScreenRect& quad, const ScreenRect& uv, int width,
                                          int height, int levels, const PictureRegions& regions) {
  if (quad.width <= 0 || quad.height <= 0 || uv.width <= 0 || uv.height <= 0 || width <= 0 ||
      height <= 0 || uv.x < 0 || uv.y < 0 || uv.xMax() > 1 || uv.yMax() > 1)
    return std::nullopt;
  const int reach = Reach(quad, uv, width, height, levels);
  const Axis ax{quad.x, quad.width, uv.x, uv.width, width};
  const Axis ay{quad.y, quad.height, uv.y, uv.height, height};
  OverlayCut cut;
  if (!regions.visible.empty()) {
    const PictureRegions::Box& v = regions.visible;
    ax.Shown(v.x0, v.x1 + 1, reach, cut.shown.x0, cut.shown.x1);
    ay.Shown(v.y0, v.y1 + 1, reach, cut.shown.y0, cut.shown.y1);
  }
  if (!cut.shown.empty() && !regions.uniform.empty()) {
    const PictureRegions::Box& u = regions.uniform;
    PixelRect m;
    ax.Inside(u.x0, u.x1 + 1, reach, m.x0, m.x1);
    ay.Inside(u.y0, u.y1 + 1, reach, m.y0, m.y1);
    m = {std::max(m.x0, cut.shown.x0), std::max(m.y0, cut.shown.y0), std::min(m.x1, cut.shown.x1),
         std::min(m.y1, cut.shown.y1)};
    if (!m.empty()) cut.middle = m;
    cut.middleClear = regions.color[3] == 0;
  }
  const PixelRect whole{ax.First(), ay.First(), ax.End(), ay.End()};
  if (cut.shown == whole && cut.middle.empty()) return std::nullopt;
  return cut;
}

}  // namespace sn
