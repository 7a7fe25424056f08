#pragma once
// OverlayCut: how an upright picture quad of the overlay is drawn in pieces with the same
// pixels. Pixels where every texel the filter can reach is see-through are left out, and a
// middle where every reachable texel has one colour is shaded from a single texel of that
// colour, which a software rasterizer samples far faster. The quad itself is not changed (each
// piece is the whole quad drawn under a scissor), so the texture coordinates are the same.

#include <optional>
#include <vector>

#include "platform/render/PictureRegions.h"
#include "platform/render/ScreenRect.h"

namespace sn {

struct OverlayCut {
  /// Whole pixels [x0, x1) x [y0, y1).
  struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool operator==(const PixelRect&) const = default;
  };
  PixelRect shown;           ///< pixels outside it keep what is behind the picture
  PixelRect middle;          ///< inside `shown`; of one colour; empty when there is none
  bool middleClear = false;  ///< the middle is see-through: it is not drawn at all

  /// The parts of `shown` around `middle`, drawn from the picture (all of `shown` when there is
  /// no middle).
  std::vector<PixelRect> Ring() const;

  /// The cut of a quad covering `quad` (pixels) with `uv` of a picture of the size and mip
  /// levels given. Nothing when the quad maps the picture mirrored or beyond its edges, or
  /// nothing of it can be left out.
  static std::optional<OverlayCut> For(const ScreenRect& quad, const ScreenRect& uv, int width,
                                       int height, int levels, const PictureRegions& regions);
};

}  // namespace sn
