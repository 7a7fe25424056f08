/*
 * Checks how an overlay picture is cut so that its see-through rim is not drawn and its one-colour
 * middle can be drawn apart. PictureRegions finds the visible bounds and the uniform middle in
 * texels; OverlayCut maps them to screen pixels for a given quad, allowing for how far texture
 * filtering reaches. Framed generates the pictures, so the expected numbers follow from its size,
 * border and frame width. An absent cut means the quad is drawn whole, while a cut with an empty
 * shown area means nothing is drawn.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/OverlayCut.h"
#include "platform/render/PictureRegions.h"

namespace sn {
namespace {

using Box = PictureRegions::Box;
using PixelRect = OverlayCut::PixelRect;

// A square picture: see-through outside [border, size - border), a shaded frame `frame` texels
// wide inside that, and a middle of `middle`.
std::vector<uint8_t> Framed(int size, int border, int frame, std::array<uint8_t, 4> middle) {
  // Zero-filled, so texels outside the border have alpha 0 without being written.
  std::vector<uint8_t> px(static_cast<size_t>(size * size) * 4, 0);
  for (int y = border; y < size - border; ++y) {
    for (int x = border; x < size - border; ++x) {
      uint8_t* p = &px[static_cast<size_t>(y * size + x) * 4];
      const bool inFrame = x < border + frame || y < border + frame || x >= size - border - frame ||
                           y >= size - border - frame;
      if (inFrame) {
        // Neighbouring texels differ in red or green, so the frame can never pass for part of the
        // one-colour middle. For the 64-texel pictures the largest value is 63 * 3 = 189, which
        // fits a byte.
        p[0] = static_cast<uint8_t>(x * 3);
        p[1] = static_cast<uint8_t>(y * 3);
        p[2] = 90;
        p[3] = 255;
      } else {
        std::copy(middle.begin(), middle.end(), p);
      }
    }
  }
  return px;
}

// The ends of a Box are inclusive: with size 64 and border 8 the last visible texel is 55. The
// ends of a PixelRect are exclusive.
void ExpectBox(const Box& b, int x0, int y0, int x1, int y1) {
  EXPECT_EQ(b.x0, x0);
  EXPECT_EQ(b.y0, y0);
  EXPECT_EQ(b.x1, x1);
  EXPECT_EQ(b.y1, y1);
}

TEST(PictureRegionsTest, FindsTheVisibleBoundsAndTheMiddleOfOneColour) {
  const PictureRegions r = PictureRegions::Of(64, 64, Framed(64, 8, 6, {200, 60, 30, 180}));
  ExpectBox(r.visible, 8, 8, 55, 55);
  ExpectBox(r.uniform, 14, 14, 49, 49);
  EXPECT_EQ(r.color, (std::array<uint8_t, 4>{200, 60, 30, 180}));

  // A hollow middle counts as one whatever colour its see-through texels hold.
  std::vector<uint8_t> hollow = Framed(64, 8, 6, {0, 0, 0, 0});
  // Column 20 of row 30 lies within the middle, 14 to 49, so comparing raw bytes would split the
  // region there.
  hollow[static_cast<size_t>(30 * 64 + 20) * 4] = 77;  // red under alpha 0
  const PictureRegions h = PictureRegions::Of(64, 64, hollow);
  ExpectBox(h.uniform, 14, 14, 49, 49);
  EXPECT_EQ(h.color[3], 0);

  // An opaque noisy picture: visible throughout, a middle of a single texel.
  const PictureRegions opaque = PictureRegions::Of(64, 64, Framed(64, 0, 32, {1, 2, 3, 4}));
  ExpectBox(opaque.visible, 0, 0, 63, 63);
  EXPECT_LE(opaque.uniform.x1 - opaque.uniform.x0, 1);
}

TEST(PictureRegionsTest, NothingForAClearPictureOrPixelsOfTheWrongSize) {
  EXPECT_TRUE(PictureRegions::Of(16, 16, std::vector<uint8_t>(16 * 16 * 4, 0)).visible.empty());
  // One row short: 960 bytes where 16 x 16 needs 1024. They are all opaque, so an empty result can
  // only come from the size check.
  EXPECT_TRUE(PictureRegions::Of(16, 16, std::vector<uint8_t>(15 * 16 * 4, 255)).visible.empty());
  EXPECT_TRUE(PictureRegions::Of(0, 16, {}).uniform.empty());
}

PictureRegions FramedRegions() {
  return PictureRegions::Of(64, 64, Framed(64, 8, 6, {200, 60, 30, 180}));
}

TEST(OverlayCutTest, LeavesOutWhatTheFilterCannotReachAtEachScale) {
  struct Case {
    const char* name;
    ScreenRect quad;
    int levels;
    PixelRect shown, middle;
  };
  // 64 texels over 64 pixels: a bilinear reach of 3 texels. Over 32 pixels: levels 1 and 2
  // can be sampled, a reach of 9 texels (4.5 pixels). Without mips the reach stays 3.
  const Case cases[] = {
      {"one texel a pixel", {100, 50, 64, 64}, 7, {105, 55, 159, 109}, {117, 67, 147, 97}},
      {"half size", {100, 50, 32, 32}, 7, {100, 50, 132, 82}, {112, 62, 120, 70}},
      {"half size without mips", {100, 50, 32, 32}, 1, {102, 52, 130, 80}, {109, 59, 123, 73}},
      {"twice the size", {0, 0, 128, 128}, 7, {10, 10, 118, 118}, {34, 34, 94, 94}},
  };
  for (const Case& c : cases) {
    const auto cut = OverlayCut::For(c.quad, {0, 0, 1, 1}, 64, 64, c.levels, FramedRegions());
    ASSERT_TRUE(cut) << c.name;
    EXPECT_EQ(cut->shown, c.shown) << c.name;
    EXPECT_EQ(cut->middle, c.middle) << c.name;
    EXPECT_FALSE(cut->middleClear) << c.name;
  }
}

// A pixel covered twice would be blended twice and a missed one would leave a hole. The fractional
// position and the unequal scales put edges between pixels, where rounding could cause either.
TEST(OverlayCutTest, TheRingAndTheMiddleCoverTheShownPixelsOnce) {
  const auto cut =
      OverlayCut::For({100.5f, 50.25f, 80, 70}, {0, 0, 1, 1}, 64, 64, 7, FramedRegions());
  ASSERT_TRUE(cut);
  std::vector<PixelRect> pieces = cut->Ring();
  EXPECT_EQ(pieces.size(), 4u);
  pieces.push_back(cut->middle);
  // Starts one pixel before the area and ends on y1, which is already outside, so pieces that
  // spill over the edge are caught too.
  for (int y = cut->shown.y0 - 1; y <= cut->shown.y1; ++y) {
    for (int x = cut->shown.x0 - 1; x <= cut->shown.x1; ++x) {
      int covered = 0;
      for (const PixelRect& p : pieces)
        covered += x >= p.x0 && x < p.x1 && y >= p.y0 && y < p.y1;
      const bool inside =
          x >= cut->shown.x0 && x < cut->shown.x1 && y >= cut->shown.y0 && y < cut->shown.y1;
      ASSERT_EQ(covered, inside ? 1 : 0) << x << ", " << y;
    }
  }
}

TEST(OverlayCutTest, DrawsWholeWhatItCannotCutSafely) {
  const PictureRegions framed = FramedRegions();
  // Mirrored, tiled beyond the picture, or a see-through reach that crosses the picture's
  // edge, where a repeating picture wraps around to the other side.
  EXPECT_FALSE(OverlayCut::For({0, 0, 64, 64}, {1, 0, -1, 1}, 64, 64, 7, framed));
  EXPECT_FALSE(OverlayCut::For({0, 0, 64, 64}, {0, 0, 2, 1}, 64, 64, 7, framed));
  // The frame of 40 is wider than half of the 62 visible texels, so there is no real middle, and
  // the reach of 3 goes past the border of 1. With neither rim nor middle to save, no cut is
  // returned.
  const PictureRegions full = PictureRegions::Of(64, 64, Framed(64, 1, 40, {9, 9, 9, 9}));
  EXPECT_FALSE(OverlayCut::For({0, 0, 64, 64}, {0, 0, 1, 1}, 64, 64, 7, full))
      << "nothing to leave out";
  // Visible texels 1 to 62 widened by 3 pass both edges, so the whole quad is shown. The middle, 7
  // to 56, still shrinks to pixels 10 to 54, which makes the cut worthwhile.
  const auto edge = OverlayCut::For({0, 0, 64, 64}, {0, 0, 1, 1}, 64, 64, 7,
                                    PictureRegions::Of(64, 64, Framed(64, 1, 6, {5, 5, 5, 5})));
  ASSERT_TRUE(edge);
  EXPECT_EQ(edge->shown, (PixelRect{0, 0, 64, 64}));
  EXPECT_FALSE(edge->middle.empty());
}

TEST(OverlayCutTest, AClearPictureShowsNothingAndAHollowOneNoMiddle) {
  const auto clear =
      OverlayCut::For({0, 0, 64, 64}, {0, 0, 1, 1}, 64, 64, 7,
                      PictureRegions::Of(64, 64, std::vector<uint8_t>(64 * 64 * 4, 0)));
  // A cut must exist here: an absent one would have the invisible picture drawn whole.
  ASSERT_TRUE(clear);
  EXPECT_TRUE(clear->shown.empty());
  EXPECT_TRUE(clear->Ring().empty());
  const auto hollow = OverlayCut::For({0, 0, 64, 64}, {0, 0, 1, 1}, 64, 64, 7,
                                      PictureRegions::Of(64, 64, Framed(64, 8, 6, {0, 0, 0, 0})));
  ASSERT_TRUE(hollow);
  // The middle keeps its area and is only marked clear, so a caller can tell a hollow picture from
  // one with no middle.
  EXPECT_TRUE(hollow->middleClear);
  EXPECT_FALSE(hollow->middle.empty());
}

}  // namespace
}  // namespace sn
