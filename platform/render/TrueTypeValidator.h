#pragma once
// TrueTypeValidator: checks a TrueType font's bytes before the rasteriser reads them. The
// rasteriser trusts every offset, count and index in the file, so a font cut short or damaged
// would be read out of bounds; this walks everything it will read and refuses what does not fit:
//
// - the table directory, and every table's offset and length against the file;
// - head, maxp, hhea, hmtx and loca against the glyph count (metrics and outline offsets);
// - the Unicode character map the rasteriser picks (formats 0, 4, 6, 12 and 13), every glyph it
//   maps to, and format 4's search header and segment order;
// - every glyph outline: its bounding box, its points, flags and coordinates within its bytes;
//   compound glyphs' parts (index, nesting, no cycles, total points, placement within 16-bit
//   coordinates);
// - the kern table's pair list.
//
// Only TrueType outlines are read: OpenType fonts with CFF outlines and font collections are
// refused, and so are point-matched compound parts.

#include <cstdint>
#include <span>
#include <string>

namespace sn {

class TrueTypeValidator {
 public:
  /// Most outline points one glyph may have, compound parts included.
  static constexpr int64_t kMaxGlyphPoints = 65536;
  /// Deepest nesting of compound glyphs.
  static constexpr int kMaxCompoundDepth = 8;

  /// True when the rasteriser may read the font; otherwise false and `error` says what is wrong.
  static bool Validate(std::span<const uint8_t> font, std::string& error);
};

}  // namespace sn
