#pragma once
// Font: a TrueType font (stb_truetype) that measures and lays out text in screen pixels, and
// bakes its glyphs into atlas textures for drawing.
//
// Sizes are em sizes in pixels (a size-20 font has a 20-pixel em). Positions are in pixels
// from the lower-left corner with y up, as in the 2D draw list. Text is UTF-8; a character the
// font cannot show is drawn as '?'. Atlases are baked on first use per pixel size (sizes above
// 160 are drawn scaled up from the 160-pixel atlas) for Latin-1 and common punctuation.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/ScreenRect.h"
#include "platform/scene/Asset.h"

namespace sn {

class Texture;

/// Where a text block sits inside its rectangle.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

/// One line of a broken text and its width in pixels.
struct TextLine {
  std::string text;
  float width = 0;
};

/// One glyph placed on screen: its pixel rectangle and its place in the atlas (UV, y up).
struct GlyphQuad {
  Vec2 min{0};
  Vec2 max{0};
  Vec2 uvMin{0};
  Vec2 uvMax{0};
};

/// How a block of text is laid out in a rectangle.
struct TextLayoutOptions {
  float size = 16;  ///< em size in pixels
  TextAnchor anchor = TextAnchor::UpperLeft;
  bool wrap = true;       ///< break lines at the rectangle's width
  float lineSpacing = 1;  ///< multiple of the line height
};

class Font : public Asset {
 public:
  Font();
  ~Font() override;
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// Font files larger than this are not read.
  static constexpr uint64_t kMaxFileBytes = uint64_t{16} << 20;

  /// A font from TrueType bytes, checked by TrueTypeValidator before anything reads them;
  /// nullptr and `error` when they are not a usable font.
  static std::shared_ptr<Font> FromBytes(std::vector<uint8_t> bytes, std::string& error);
  static std::shared_ptr<Font> FromFile(const std::filesystem::path& file, std::string& error);
  const char* kind() const override { return "font"; }

  // ---- Metrics, in pixels for an em size of `size`
  /// Distance from one baseline to the next.
  float LineHeight(float size) const;
  /// Height above the baseline (positive) and depth below it (negative).
  float Ascent(float size) const;
  float Descent(float size) const;
  /// Horizontal advance of one character (no kerning).
  float Advance(char32_t codepoint, float size) const;
  /// Width of a single line (kerning included); for text with line breaks, the widest line.
  float TextWidth(std::string_view utf8, float size) const;
  /// Splits text into lines at '\n' and, when maxWidth > 0, at spaces so that no line is wider
  /// than maxWidth (a word wider than that is broken between characters). Spaces at a wrap are
  /// dropped; the widths do not count trailing spaces.
  std::vector<TextLine> BreakLines(std::string_view utf8, float size, float maxWidth) const;
  /// The size of the text block: the widest line and the height of all lines.
  Vec2 MeasureText(std::string_view utf8, float size, float maxWidth = 0,
                   float lineSpacing = 1) const;

  /// Places each visible glyph of the text inside `rect` (wrapped at its width when asked,
  /// aligned by the anchor). The UVs refer to AtlasFor(options.size). Text taller than the rect
  /// overflows it; clip with the draw list when that matters.
  std::vector<GlyphQuad> Layout(std::string_view utf8, const ScreenRect& rect,
                                const TextLayoutOptions& options) const;
  /// The atlas texture used to draw text of this em size (baked on first use): white glyphs
  /// whose alpha is their coverage.
  std::shared_ptr<Texture> AtlasFor(float size) const;

  /// Decodes UTF-8 into code points; bad bytes become U+FFFD.
  static std::u32string DecodeUtf8(std::string_view utf8);

 private:
  struct Impl;
  struct Atlas;
  const Atlas& AtlasForPixels(int pixels) const;
  static int AtlasPixels(float size);
  float Scale(float size) const;
  float Kern(char32_t a, char32_t b, float size) const;
  int GlyphIndex(char32_t codepoint) const;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sn
