/*
 * Loads a TrueType font, measures and breaks text with its metrics, bakes glyph atlases and places
 * glyph quads. Loading validates the bytes before stb_truetype parses them, and the parsed info
 * then points into the bytes the font keeps. Layout breaks the text into lines, picks the atlas
 * for the rounded size and walks each line with the same advances and kerning that measured it, so
 * alignment and drawing agree. Glyph indices and atlases are filled in on demand by const methods
 * and kept for the font's life.
 */
#include "platform/render/Font.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"

#include "platform/core/ReadFile.h"
#include "platform/render/TrueTypeValidator.h"

// The rasteriser is compiled here, private to this file, so that it only ever reads fonts that
// TrueTypeValidator passed.
#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_rect_pack.h>
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace sn {

namespace {

// Atlases are baked at the drawn size up to this many pixels; larger text is scaled up.
constexpr int kMaxAtlasPixels = 160;
// Smaller text is scaled down from an atlas of this size.
constexpr int kMinAtlasPixels = 4;
// Characters beyond Latin-1 that the game's texts use.
constexpr int kExtraCodepoints[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D,
                                    0x2022, 0x2026, 0x2212, 0x20AC, 0xFFFD};

bool IsSpace(char32_t c) {
  return c == U' ' || c == U'\t';
}

// Writes one code point as one to four bytes, the lead byte carrying the high bits and each
// following byte six more: U+2013 becomes E2 80 93.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  // One byte per code point is only a first guess; the string grows when the text has longer
  // sequences.
  out.reserve(text.size());
  for (char32_t c : text)
    AppendUtf8(out, c);
  return out;
}

}  // namespace

// One baked size: the texture and, for each code point, its box in the texture and its offsets
// from the pen position, both in atlas pixels.
struct Font::Atlas {
  int pixels = 0;
  std::shared_ptr<Texture> texture;
  std::map<char32_t, stbtt_packedchar> glyphs;
};

// The stb_truetype state behind the font. `info` keeps a pointer into `bytes`, so `bytes` must not
// be resized or replaced once the font is initialised. The vertical metrics are in unscaled font
// units, and the two maps are mutable because const methods fill them.
struct Font::Impl {
  std::vector<uint8_t> bytes;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;
  mutable std::map<char32_t, int> glyphIndex;
  mutable std::map<int, std::unique_ptr<Atlas>> atlases;
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::FromBytes(std::vector<uint8_t> bytes, std::string& error) {
  auto font = std::make_shared<Font>();
  Impl& impl = *font->impl_;
  // The bytes move to their final place first, because stbtt_InitFont stores the pointer it is
  // given.
  impl.bytes = std::move(bytes);
  if (!TrueTypeValidator::Validate(impl.bytes, error)) return nullptr;
  if (!stbtt_InitFont(&impl.info, impl.bytes.data(), 0)) {
    error = "not a TrueType font";
    return nullptr;
  }
  // Kerning comes from the kern table alone; the positioning table's lookups are not checked.
  impl.info.gpos = 0;
  stbtt_GetFontVMetrics(&impl.info, &impl.ascent, &impl.descent, &impl.lineGap);
  // Descent is normally negative, so the difference is the full height: 1900 and -500 give 2400
  // units. A font with no height or no scale could not be laid out.
  if (impl.ascent - impl.descent <= 0 || font->Scale(16) <= 0) {
    error = "font has no usable metrics";
    return nullptr;
  }
  // Every missing character falls back to '?', so a font without that glyph is refused here;
  // GlyphIndex relies on this.
  if (font->GlyphIndex(U'?') == 0) {
    error = "font has no basic Latin glyphs";
    return nullptr;
  }
  return font;
}

std::shared_ptr<Font> Font::FromFile(const std::filesystem::path& file, std::string& error) {
  auto bytes = ReadFileBytes(file, kMaxFileBytes, error);
  if (!bytes) return nullptr;
  // The reason goes into its own string so that the file name can be put in front of it.
  std::string reason;
  auto font = FromBytes(std::move(*bytes), reason);
  if (!font) error = file.generic_string() + ": " + reason;
  return font;
}

float Font::Scale(float size) const {
  // Gives pixels per font unit: with 2048 units to the em, size 16 gives 1/128. Negative sizes
  // count as zero.
  return stbtt_ScaleForMappingEmToPixels(&impl_->info, std::max(0.0f, size));
}

int Font::GlyphIndex(char32_t codepoint) const {
  auto it = impl_->glyphIndex.find(codepoint);
  if (it != impl_->glyphIndex.end()) return it->second;
  int index = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
  // Index 0 means that the font lacks the character. The test for '?' ends the recursion after one
  // step.
  if (index == 0 && codepoint != U'?') index = GlyphIndex(U'?');
  // The fallback is cached under the requested code point too, so a missing character is looked up
  // in the font only once.
  impl_->glyphIndex[codepoint] = index;
  return index;
}

float Font::LineHeight(float size) const {
  // Subtracting the negative descent adds the depth below the baseline: (1900 + 500 + 0) units at
  // 1/128 pixel each give 18.75 pixels.
  return static_cast<float>(impl_->ascent - impl_->descent + impl_->lineGap) * Scale(size);
}
float Font::Ascent(float size) const {
  return static_cast<float>(impl_->ascent) * Scale(size);
}
float Font::Descent(float size) const {
  return static_cast<float>(impl_->descent) * Scale(size);
}

float Font::Advance(char32_t codepoint, float size) const {
  int advance = 0, bearing = 0;
  // A tab advances like a single space; there are no tab stops.
  stbtt_GetGlyphHMetrics(&impl_->info, GlyphIndex(IsSpace(codepoint) ? U' ' : codepoint), &advance,
                         &bearing);
  return static_cast<float>(advance) * Scale(size);
}

float Font::Kern(char32_t a, char32_t b, float size) const {
  return static_cast<float>(stbtt_GetGlyphKernAdvance(&impl_->info, GlyphIndex(a), GlyphIndex(b))) *
         Scale(size);
}

std::u32string Font::DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t c = 0;
    if (b0 < 0x80) {
      c = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
      c = b0 & 0x1F;
      extra = 1;
    } else if ((b0 & 0xF0) == 0xE0) {
      c = b0 & 0x0F;
      extra = 2;
    } else if ((b0 & 0xF8) == 0xF0) {
      c = b0 & 0x07;
      extra = 3;
    } else {
      // A stray continuation byte or an impossible lead byte costs one replacement character, and
      // decoding goes on with the next byte.
      out += U'\uFFFD';
      ++i;
      continue;
    }
    // This check keeps the loop below from reading past the end, as it reads up to s[i + extra].
    if (i + static_cast<size_t>(extra) >= s.size()) {  // truncated sequence
      out += U'\uFFFD';
      break;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((b & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      // Each continuation byte adds six bits: E2 82 AC starts from 2, becomes 0x82 and ends as
      // 0x20AC.
      c = (c << 6) | (b & 0x3F);
    }
    if (!ok) {
      out += U'\uFFFD';
      // Only the lead byte is skipped, so the byte that broke the sequence is decoded on its own:
      // C3 41 42 gives U+FFFD, 'A', 'B'.
      ++i;
      continue;
    }
    out += c;
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

namespace {

// Width of one line of code points with kerning; trailing spaces are not counted.
template <class AdvanceFn, class KernFn>
float LineWidth(std::u32string_view line, AdvanceFn advance, KernFn kern) {
  size_t end = line.size();
  while (end > 0 && IsSpace(line[end - 1]))
    --end;
  float width = 0;
  for (size_t i = 0; i < end; ++i) {
    width += advance(line[i]);
    // Kerning applies between counted characters only, so the last visible character adds just its
    // advance.
    if (i + 1 < end) width += kern(line[i], line[i + 1]);
  }
  return width;
}

}  // namespace

float Font::TextWidth(std::string_view utf8, float size) const {
  float widest = 0;
  // A maximum width of 0 turns wrapping off, leaving only the breaks at newlines.
  for (const TextLine& line : BreakLines(utf8, size, 0))
    widest = std::max(widest, line.width);
  return widest;
}

// Builds lines greedily, paragraph by paragraph. Empty input gives no lines, but otherwise each
// newline ends a line even when nothing stands before or after it: "a\n" gives "a" and an empty
// line. The paragraph and word views point into `text`, which must stay unchanged while the loop
// runs.
std::vector<TextLine> Font::BreakLines(std::string_view utf8, float size, float maxWidth) const {
  std::vector<TextLine> lines;
  if (utf8.empty()) return lines;
  auto advance = [&](char32_t c) { return Advance(c, size); };
  auto kern = [&](char32_t a, char32_t b) { return Kern(a, b, size); };
  auto width = [&](std::u32string_view s) { return LineWidth(s, advance, kern); };
  auto push = [&](std::u32string_view s) { lines.push_back(TextLine{EncodeUtf8(s), width(s)}); };

  std::u32string text = DecodeUtf8(utf8);
  // Removing carriage returns makes "\r\n" break just once and keeps them from being measured as
  // glyphs.
  std::erase(text, U'\r');
  size_t start = 0;
  while (true) {
    const size_t newline = text.find(U'\n', start);
    const std::u32string_view paragraph = std::u32string_view(text).substr(
        start, newline == std::u32string::npos ? std::u32string::npos : newline - start);
    if (maxWidth <= 0) {
      push(paragraph);
    } else {
      std::u32string current;
      size_t i = 0;
      while (i < paragraph.size()) {
        // The next token: its leading spaces and the word after them.
        size_t wordStart = i;
        while (wordStart < paragraph.size() && IsSpace(paragraph[wordStart]))
          ++wordStart;
        size_t wordEnd = wordStart;
        while (wordEnd < paragraph.size() && !IsSpace(paragraph[wordEnd]))
          ++wordEnd;
        const std::u32string_view spaces = paragraph.substr(i, wordStart - i);
        std::u32string_view word = paragraph.substr(wordStart, wordEnd - wordStart);
        i = wordEnd;
        // The trailing spaces stay in the line's text, though LineWidth leaves them out of its
        // width.
        if (word.empty()) {  // trailing spaces of the paragraph
          current += spaces;
          break;
        }
        std::u32string candidate = current;
        candidate += spaces;
        candidate += word;
        if (width(candidate) <= maxWidth) {
          current = std::move(candidate);
          continue;
        }
        // The line so far is finished without the spaces that follow it. With 10-pixel characters
        // and a limit of 50, "aaa bbb" measures 70, so "aaa" is pushed and "bbb" starts the next
        // line.
        if (!current.empty()) {
          push(current);
          current.clear();
        }
        // The word starts a line; break it between characters while it is too wide.
        while (width(word) > maxWidth && word.size() > 1) {
          // Starting at one character guarantees progress even when a single character is wider
          // than the limit. With 10-pixel characters and a limit of 30, "abcdefgh" pushes "abc"
          // and "def" and leaves "gh".
          size_t fit = 1;
          while (fit < word.size() && width(word.substr(0, fit + 1)) <= maxWidth)
            ++fit;
          push(word.substr(0, fit));
          word = word.substr(fit);
        }
        // The rest of the word stays open so that following words can still join its line.
        current = word;
      }
      // This pushes the last open line, and also the one empty line of an empty paragraph.
      push(current);
    }
    if (newline == std::u32string::npos) break;
    start = newline + 1;
  }
  return lines;
}

Vec2 Font::MeasureText(std::string_view utf8, float size, float maxWidth, float lineSpacing) const {
  const std::vector<TextLine> lines = BreakLines(utf8, size, maxWidth);
  if (lines.empty()) return {0, 0};
  float widest = 0;
  for (const TextLine& line : lines)
    widest = std::max(widest, line.width);
  // The first line takes ascent plus depth and each further line one step: 18 pixels and three
  // lines with a step of 20 give 58. Layout computes its block height the same way, so the two
  // must change together.
  const float height = Ascent(size) - Descent(size) +
                       static_cast<float>(lines.size() - 1) * LineHeight(size) * lineSpacing;
  return {widest, height};
}

int Font::AtlasPixels(float size) {
  // Fractional sizes share the atlas of the nearest whole pixel: 13.4 uses 13, and Layout scales
  // the quads by 13.4 / 13.
  return std::clamp(static_cast<int>(std::lround(size)), kMinAtlasPixels, kMaxAtlasPixels);
}

// Returns the atlas for a pixel size, baking it on the first request. Entries are not removed, so
// the reference stays valid as long as the font does.
const Font::Atlas& Font::AtlasForPixels(int pixels) const {
  auto& slot = impl_->atlases[pixels];
  if (slot) return *slot;
  slot = std::make_unique<Atlas>();
  Atlas& atlas = *slot;
  atlas.pixels = pixels;

  std::vector<int> codepoints;
  for (int c = 32; c < 127; ++c)
    codepoints.push_back(c);
  for (int c = 160; c < 256; ++c)
    codepoints.push_back(c);
  for (int c : kExtraCodepoints)
    codepoints.push_back(c);
  std::vector<stbtt_packedchar> packed(codepoints.size());
  stbtt_pack_range range{};
  // STBTT_POINT_SIZE makes stb_truetype read the size as an em size, matching Scale; a plain
  // number would mean the height from ascent to descent.
  range.font_size = STBTT_POINT_SIZE(static_cast<float>(pixels));
  range.array_of_unicode_codepoints = codepoints.data();
  range.num_chars = static_cast<int>(codepoints.size());
  range.chardata_for_range = packed.data();

  std::vector<uint8_t> coverage;
  int side = 128;
  // Tries squares of 128, 256 and so on up to 4096 until all glyphs fit. The buffer is cleared for
  // each try, and the result at 4096 is taken even when some glyphs did not fit.
  for (;; side *= 2) {
    coverage.assign(static_cast<size_t>(side) * static_cast<size_t>(side), 0);
    stbtt_pack_context pack;
    // One pixel of padding separates the glyphs so that filtered sampling does not pick up a
    // neighbour.
    if (!stbtt_PackBegin(&pack, coverage.data(), side, side, 0, 1, nullptr)) break;
    const bool ok = stbtt_PackFontRanges(&pack, impl_->bytes.data(), 0, &range, 1) != 0;
    stbtt_PackEnd(&pack);
    if (ok || side >= 4096) break;
  }
  // White glyphs whose alpha is the coverage, rows flipped to bottom-up.
  const auto row = [&coverage, side](int y) {
    return coverage.begin() + static_cast<ptrdiff_t>(y) * side;
  };
  // Only half the rows are visited, as each swap places two; going over all of them would undo the
  // flip.
  for (int y = 0; y < side / 2; ++y)
    std::swap_ranges(row(y), row(y + 1), row(side - 1 - y));
  atlas.texture = std::make_shared<Texture>(1, 1, Color{});
  atlas.texture->SetAlpha(side, side, std::move(coverage));
  atlas.texture->wrap = TextureWrap::Clamp;
  atlas.texture->mipmaps = false;
  atlas.texture->releasePixelsAfterUpload = true;
  atlas.texture->SetPath(path() + "#" + std::to_string(pixels));
  for (size_t i = 0; i < codepoints.size(); ++i) {
    atlas.glyphs[static_cast<char32_t>(codepoints[i])] = packed[i];
  }
  return atlas;
}

std::shared_ptr<Texture> Font::AtlasFor(float size) const {
  return AtlasForPixels(AtlasPixels(size)).texture;
}

std::vector<GlyphQuad> Font::Layout(std::string_view utf8, const ScreenRect& rect,
                                    const TextLayoutOptions& options) const {
  std::vector<GlyphQuad> quads;
  const float size = options.size;
  if (size <= 0) return quads;
  const std::vector<TextLine> lines =
      BreakLines(utf8, size, options.wrap ? std::max(rect.width, 1.0f) : 0);
  if (lines.empty()) return quads;
  const Atlas& atlas = AtlasForPixels(AtlasPixels(size));
  const float factor = size / static_cast<float>(atlas.pixels);
  // At the atlas's own size, positions are rounded to whole pixels so that texels line up with
  // screen pixels; scaled text keeps its fractions.
  const bool pixelAligned = std::abs(factor - 1) < 1e-3f;
  const float side = static_cast<float>(atlas.texture->width());

  const float lineStep = LineHeight(size) * options.lineSpacing;
  const float blockHeight =
      Ascent(size) - Descent(size) + static_cast<float>(lines.size() - 1) * lineStep;
  // This relies on the order of TextAnchor: LowerCenter is 7, so the column is 7 % 3 = 1 and the
  // row is 7 / 3 = 2.
  const int column = static_cast<int>(options.anchor) % 3;  // left, center, right
  const int row = static_cast<int>(options.anchor) / 3;     // upper, middle, lower
  float top = rect.yMax();
  // A 40-pixel block in a rect from 0 to 100 gets its top at 70 and so covers 30 to 70.
  if (row == 1) top = rect.y + (rect.height + blockHeight) * 0.5f;
  if (row == 2) top = rect.y + blockHeight;
  float baseline = top - Ascent(size);
  if (pixelAligned) baseline = std::round(baseline);

  // The lookup cannot fail, since '?' lies in the range 32 to 126 that each atlas is asked to
  // bake.
  const stbtt_packedchar& fallback = atlas.glyphs.at(U'?');
  for (const TextLine& line : lines) {
    float x = rect.x;
    if (column == 1) x = rect.x + (rect.width - line.width) * 0.5f;
    if (column == 2) x = rect.xMax() - line.width;
    if (pixelAligned) x = std::round(x);
    const std::u32string cps = DecodeUtf8(line.text);
    for (size_t i = 0; i < cps.size(); ++i) {
      const char32_t c = cps[i];
      if (!IsSpace(c)) {
        auto it = atlas.glyphs.find(c);
        // Being in the map is not enough, because code points the font lacks are entered too.
        // Those share the glyph index of '?', which is how they are recognised here.
        const bool known =
            it != atlas.glyphs.end() && (c == U'?' || GlyphIndex(c) != GlyphIndex(U'?'));
        const stbtt_packedchar& g = known ? it->second : fallback;
        if (g.x1 > g.x0 && g.y1 > g.y0) {
          GlyphQuad q;
          float gx = x + g.xoff * factor;
          if (pixelAligned) gx = std::round(gx);
          // The packed offsets run downwards from the baseline, so yoff2 is the lower edge: with a
          // baseline of 100 and a factor of 1, offsets -10 and 2 give y from 98 to 110.
          q.min = {gx, baseline - g.yoff2 * factor};
          q.max = {gx + (g.xoff2 - g.xoff) * factor, baseline - g.yoff * factor};
          // The box counts rows from the top while the stored rows run bottom-up, hence 1 - y and
          // the swap of y0 and y1.
          q.uvMin = {g.x0 / side, 1.0f - g.y1 / side};
          q.uvMax = {g.x1 / side, 1.0f - g.y0 / side};
          quads.push_back(q);
        }
      }
      x += Advance(c, size);
      if (i + 1 < cps.size()) x += Kern(c, cps[i + 1], size);
    }
    baseline -= lineStep;
  }
  return quads;
}

}  // namespace sn
