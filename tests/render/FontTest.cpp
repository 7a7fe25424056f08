#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/render/Font.h"
#include "platform/render/Texture.h"

namespace sn {
namespace {

std::filesystem::path FontFile() {
  const std::filesystem::path ours =
      std::filesystem::path(SN_SOURCE_DIR) / "assets/fonts/DejaVuSans.ttf";
  if (std::filesystem::exists(ours)) return ours;
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    font = Font::FromFile(FontFile(), error);
    ASSERT_NE(font, nullptr) << error;
  }
  std::shared_ptr<Font> font;
};

TEST(FontLoad, RejectsMissingFilesAndNonFonts) {
  std::string error;
  EXPECT_EQ(Font::FromFile("/nonexistent/font.ttf", error), nullptr);
  EXPECT_FALSE(error.empty());
  for (std::vector<uint8_t> bytes : {std::vector<uint8_t>{}, std::vector<uint8_t>(64, 0xAB),
                                     std::vector<uint8_t>{0, 1, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0}}) {
    error.clear();
    EXPECT_EQ(Font::FromBytes(bytes, error), nullptr);
    EXPECT_FALSE(error.empty());
  }
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> Regression(const std::string& name) {
  return ReadBytes(std::filesystem::path(SN_SOURCE_DIR) / "fuzz/corpus/FontFuzz" / name);
}

uint32_t ReadU32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// Where a table starts in a font file.
size_t TableAt(const std::vector<uint8_t>& font, const char* tag) {
  const size_t count = size_t(font[4]) << 8 | font[5];
  for (size_t i = 0; i < count; ++i) {
    if (std::memcmp(&font[12 + 16 * i], tag, 4) == 0) return ReadU32(font, 12 + 16 * i + 8);
  }
  ADD_FAILURE() << "no table " << tag;
  return 0;
}

// The font with a big-endian value written at an offset into one of its tables.
std::vector<uint8_t> Patched(std::vector<uint8_t> font, const char* tag, size_t at, uint32_t value,
                             int bytes) {
  const size_t base = TableAt(font, tag) + at;
  for (int i = 0; i < bytes; ++i)
    font[base + size_t(i)] = uint8_t(value >> (8 * (bytes - 1 - i)));
  return font;
}

// Every kind of damage the rasteriser would have read out of bounds is refused, with a reason.
TEST(FontLoad, DamagedFontsAreRefusedWithAReason) {
  const std::vector<uint8_t> dejavu = ReadBytes(FontFile());
  ASSERT_GT(dejavu.size(), 100000u);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  std::vector<Case> cases = {
      {"cut in the directory", {dejavu.begin(), dejavu.begin() + 200}, "directory is cut short"},
      {"cut in half", {dejavu.begin(), dejavu.begin() + long(dejavu.size() / 2)}, "past the end"},
      {"cut by one byte", {dejavu.begin(), dejavu.end() - 1}, "past the end"},
      {"no units per em", Patched(dejavu, "head", 18, 0, 2), "units per em"},
      {"glyph offsets format", Patched(dejavu, "head", 50, 7, 2), "offset format"},
      {"more metrics than glyphs", Patched(dejavu, "hhea", 34, 0xFFFF, 2), "metrics count"},
      {"more glyphs than metrics", Patched(dejavu, "maxp", 4, 0xFFFF, 2), "'hmtx' table"},
      {"glyph offset past its table", Patched(dejavu, "loca", 40, 0x7FFFFFFF, 4), "offset"},
      {"character maps past their table", Patched(dejavu, "cmap", 2, 0x7FFF, 2), "'cmap'"},
      {"character map search header", Patched(dejavu, "cmap", 0, 0, 4), "Unicode"},
      {"kern pairs past the table", Patched(dejavu, "kern", 10, 0xFFFF, 2), "'kern'"},
      {"outline contours out of order", Patched(dejavu, "glyf", 10, 0xFFFF, 2), "out of order"},
      {"outline past its bytes", Patched(dejavu, "glyf", 14, 0xFFFF, 2), "glyph 0 is cut short"},
      {"CFF outlines", {'O', 'T', 'T', 'O', 0, 0, 0, 0, 0, 0, 0, 0}, "not read"},
      {"collection", {'t', 't', 'c', 'f', 0, 1, 0, 0, 0, 0, 0, 1}, "not read"},
      {"compound of itself", Regression("compound_self.ttf"), "contains itself"},
      {"compound of a missing glyph", Regression("compound_missing_part.ttf"), "lacks"},
      {"map to a missing glyph", Regression("cmap_glyph_beyond.ttf"), "lacks"},
      // Found by fuzzing: bitmap sizes from a reversed box, a look past the last point.
      {"reversed glyph box", Regression("reversed_glyph_box.ttf"), "reversed bounding box"},
      {"lone off-curve point", Regression("lone_off_curve_point.ttf"), "single off-curve"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(Font::FromBytes(c.bytes, error), nullptr) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
}

// The smallest font the checks pass (made by tools/fuzz/make_regressions.py): it measures,
// kerns, and bakes its simple and compound glyphs.
TEST(FontLoad, AMinimalFontPassesTheChecksAndBakes) {
  std::string error;
  auto font = Font::FromBytes(Regression("seed_tiny.ttf"), error);
  ASSERT_NE(font, nullptr) << error;
  EXPECT_NEAR(font->Advance(U'A', 10), 6.0f, 1e-4f);
  EXPECT_LT(font->TextWidth("AB", 10), 2 * font->Advance(U'A', 10));  // the A-B kern pair
  EXPECT_FALSE(font->Layout("A\u00C0?", {0, 0, 100, 20}, {}).empty());
  EXPECT_TRUE(font->AtlasFor(20));
}

TEST_F(FontTest, MetricsScaleWithSize) {
  EXPECT_GT(font->LineHeight(20), 20.0f);  // DejaVu's line is taller than its em
  EXPECT_LT(font->LineHeight(20), 30.0f);
  EXPECT_NEAR(font->LineHeight(40), 2 * font->LineHeight(20), 1e-3f);
  EXPECT_GT(font->Ascent(20), 0);
  EXPECT_LT(font->Descent(20), 0);
  EXPECT_GT(font->Advance(U'W', 20), font->Advance(U'i', 20));
  EXPECT_NEAR(font->TextWidth("ab", 20), font->Advance(U'a', 20) + font->Advance(U'b', 20), 0.5f);
  EXPECT_NEAR(font->TextWidth("hello", 30), 1.5f * font->TextWidth("hello", 20), 0.01f);
  // The widest line counts; trailing spaces do not.
  EXPECT_FLOAT_EQ(font->TextWidth("ab\nabcd", 20), font->TextWidth("abcd", 20));
  EXPECT_FLOAT_EQ(font->TextWidth("abcd   ", 20), font->TextWidth("abcd", 20));
  EXPECT_EQ(font->TextWidth("", 20), 0);
}

TEST_F(FontTest, BreakLinesWrapsAtSpacesAndHonoursNewlines) {
  const float size = 20;
  const float w = std::max(font->TextWidth("the quick", size), font->TextWidth("brown fox", size));
  struct Case {
    const char* text;
    float maxWidth;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"the quick brown fox", w + 1, {"the quick", "brown fox"}},
      {"the quick brown fox", 0, {"the quick brown fox"}},
      {"one\ntwo", 0, {"one", "two"}},
      {"one\n\ntwo", 1000, {"one", "", "two"}},
      {"line\n", 1000, {"line", ""}},
      {"a  b", 1000, {"a  b"}},  // inner spaces are kept
      {"", 100, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> got;
    for (const TextLine& line : font->BreakLines(c.text, size, c.maxWidth)) {
      got.push_back(line.text);
      if (c.maxWidth > 0) {
        EXPECT_LE(line.width, c.maxWidth);
      }
    }
    EXPECT_EQ(got, c.lines);
  }
}

TEST_F(FontTest, AWordWiderThanTheLineIsBrokenBetweenCharacters) {
  const float maxWidth = font->TextWidth("aaa", 20) + 0.5f;
  const std::vector<TextLine> lines = font->BreakLines("aaaaaaa a", 20, maxWidth);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, "aaa");
  EXPECT_EQ(lines[1].text, "aaa");
  EXPECT_EQ(lines[2].text, "a a");  // the rest of the word and the next one share a line
  // A width below one character still makes progress, one character per line.
  EXPECT_EQ(font->BreakLines("abc", 20, 1).size(), 3u);
}

TEST_F(FontTest, MeasureTextGivesTheBlockSize) {
  const Vec2 one = font->MeasureText("Hello", 20);
  const Vec2 two = font->MeasureText("Hello\nWorld!", 20);
  EXPECT_FLOAT_EQ(one.x, font->TextWidth("Hello", 20));
  EXPECT_NEAR(two.y - one.y, font->LineHeight(20), 1e-3f);
  EXPECT_FLOAT_EQ(two.x, font->TextWidth("World!", 20));
  EXPECT_EQ(font->MeasureText("", 20), Vec2(0, 0));
}

// Bounds of all glyph quads of a layout.
ScreenRect Extent(const std::vector<GlyphQuad>& quads) {
  Vec2 lo(1e9f), hi(-1e9f);
  for (const GlyphQuad& q : quads) {
    lo = glm::min(lo, q.min);
    hi = glm::max(hi, q.max);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

TEST_F(FontTest, LayoutAlignsTheBlockInsideTheRect) {
  const ScreenRect rect{100, 200, 400, 100};
  auto layout = [&](TextAnchor anchor) {
    return Extent(font->Layout("Mm", rect, {.size = 20, .anchor = anchor, .wrap = false}));
  };
  const ScreenRect ul = layout(TextAnchor::UpperLeft);
  const ScreenRect mc = layout(TextAnchor::MiddleCenter);
  const ScreenRect lr = layout(TextAnchor::LowerRight);
  // Left edge at the rect's left, right edge at its right, centred in between.
  EXPECT_NEAR(ul.x, rect.x, 3);
  EXPECT_NEAR(lr.xMax(), rect.xMax(), 3);
  EXPECT_NEAR(mc.center().x, rect.center().x, 2);
  // Upper text hangs from the top, lower text sits on the bottom, middle text is centred.
  EXPECT_LE(ul.yMax(), rect.yMax());
  EXPECT_NEAR(ul.yMax(), rect.yMax(), 6);
  EXPECT_GE(lr.y, rect.y);
  EXPECT_NEAR(lr.y, rect.y, 6);
  EXPECT_NEAR(mc.center().y, rect.center().y, 4);
}

TEST_F(FontTest, LayoutWrapsAtTheRectWidthAndLinesGoDown) {
  const ScreenRect rect{0, 0, font->TextWidth("word word", 16) + 1, 200};
  const auto quads = font->Layout("word word word", rect, {.size = 16, .wrap = true});
  EXPECT_EQ(quads.size(), 12u);  // spaces have no quad
  EXPECT_GT(quads[0].min.y, quads[11].min.y + font->LineHeight(16) * 0.9f);
  for (const GlyphQuad& q : quads)
    EXPECT_LE(q.max.x, rect.xMax() + 1);
  // Without wrapping it stays on one line.
  const auto flat = font->Layout("word word word", rect, {.size = 16, .wrap = false});
  EXPECT_FLOAT_EQ(flat.front().min.y + 0, flat.front().min.y);
  EXPECT_NEAR(Extent(flat).height, Extent({flat[0]}).height, font->LineHeight(16) * 0.5f);
}

TEST_F(FontTest, AtlasHoldsCoverageAndUnknownCharactersDrawAsQuestionMarks) {
  std::shared_ptr<Texture> atlas = font->AtlasFor(24);
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas, font->AtlasFor(24.2f));  // same pixel size, same atlas
  // White glyphs whose alpha is the coverage, held as one byte a pixel.
  EXPECT_TRUE(atlas->alphaOnly());
  EXPECT_EQ(atlas->pixels().size(), size_t(atlas->width()) * size_t(atlas->height()));
  int covered = 0;
  for (int y = 0; y < atlas->height(); ++y) {
    for (int x = 0; x < atlas->width(); ++x) {
      const Color c = atlas->GetPixel(x, y);
      covered += c.a > 0.5f;
      ASSERT_EQ(c.r + c.g + c.b, 3.0f);
    }
  }
  EXPECT_GT(covered, 1000);
  const auto unknown = font->Layout("\xE4\xB8\x80", {0, 0, 100, 50}, {.size = 24});  // a CJK char
  const auto question = font->Layout("?", {0, 0, 100, 50}, {.size = 24});
  ASSERT_EQ(unknown.size(), 1u);
  ASSERT_EQ(question.size(), 1u);
  EXPECT_EQ(unknown[0].uvMin, question[0].uvMin);
  // Broken UTF-8 lays out without a crash.
  EXPECT_FALSE(font->Layout("ok\xC3", {0, 0, 100, 50}, {.size = 24}).empty());
  // Huge sizes draw from the largest atlas, scaled.
  EXPECT_EQ(font->AtlasFor(500), font->AtlasFor(160));
  EXPECT_GT(Extent(font->Layout("H", {0, 0, 2000, 2000}, {.size = 500})).height, 300);
}

}  // namespace
}  // namespace sn
