#pragma once
// PictureRegions: where a picture is see-through and where it is a single colour, found once
// from its pixels. The overlay leaves out the parts of a picture that cannot change what is
// behind them and shades its one-coloured middle from a single texel.

#include <array>
#include <cstdint>
#include <vector>

namespace sn {

struct PictureRegions {
  /// Texels [x0, x1] x [y0, y1], bottom row 0; empty when x1 < x0.
  struct Box {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool empty() const { return x1 < x0 || y1 < y0; }
  };
  Box visible;  ///< the bounds of the texels with an alpha above 0
  /// A box around the middle texel of one colour (when that colour's alpha is 0: of texels of
  /// alpha 0, whatever their colour); empty only for a picture with nothing visible.
  Box uniform;
  std::array<uint8_t, 4> color{};  ///< the uniform box's colour

  /// From RGBA8 pixels (width * height * 4 bytes); a size that does not match gives no regions.
  static PictureRegions Of(int width, int height, const std::vector<uint8_t>& rgba);
};

}  // namespace sn
