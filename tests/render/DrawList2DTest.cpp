/*
 * Checks the path of 2D drawing from recorded commands to vertices. DrawList2D keeps quads and
 * clip changes in call order, and Overlay2D::Build turns that list into vertices and batches, each
 * with one texture and one clip. The order decides what can be merged, so the tests submit
 * commands in a chosen order and count what comes out.
 */
#include <gtest/gtest.h>

#include "platform/render/DrawList2D.h"
#include "platform/render/Overlay2D.h"
#include "platform/render/Texture.h"

namespace sn {
namespace {

// Null if the system font cannot be loaded, so a test that lays out text must check the result
// first.
std::shared_ptr<Font> TestFont() {
  std::string error;
  auto font = Font::FromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", error);
  return font;
}

TEST(DrawList2D, KeepsSubmissionOrderAndBalancesClips) {
  DrawList2D list;
  auto tex = std::make_shared<Texture>();
  list.DrawRect({0, 0, 10, 10}, {1, 0, 0, 1});
  list.PushClip({0, 0, 5, 5});
  list.DrawImage({0, 0, 10, 10}, tex);
  list.PopClip();
  list.PopClip();                                     // unmatched: ignored
  list.DrawText("", TestFont(), {0, 0, 10, 10}, {});  // empty text: nothing
  // Rect, push, image and pop; a rect and an image are both stored as quad commands.
  ASSERT_EQ(list.size(), 4u);
  EXPECT_TRUE(std::holds_alternative<QuadCommand>(list.commands()[0]));
  EXPECT_TRUE(std::holds_alternative<PushClipCommand>(list.commands()[1]));
  EXPECT_EQ(std::get<QuadCommand>(list.commands()[2]).texture, tex);
  EXPECT_TRUE(std::holds_alternative<PopClipCommand>(list.commands()[3]));
  list.Clear();
  EXPECT_TRUE(list.empty());
}

TEST(Overlay2D, MergesRunsThatShareTextureAndClip) {
  DrawList2D list;
  auto a = std::make_shared<Texture>();
  auto b = std::make_shared<Texture>();
  list.DrawImage({0, 0, 10, 10}, a);
  list.DrawImage({10, 0, 10, 10}, a);  // same texture: same batch
  list.DrawImage({20, 0, 10, 10}, b);
  list.PushClip({0, 0, 100, 100});
  list.PushClip({50, 50, 100, 100});
  // The texture is still b, so the clip alone splits the batch.
  list.DrawImage({0, 0, 10, 10}, b);  // clipped: a new batch
  list.PopClip();
  list.DrawRect({0, 0, 10, 10}, {0, 0, 0, 0});  // fully transparent: dropped
  Overlay2D overlay;
  overlay.Build(list);
  ASSERT_EQ(overlay.batches().size(), 3u);
  // Two merged quads at six indices each.
  EXPECT_EQ(overlay.batches()[0].count, 12u);
  EXPECT_EQ(overlay.batches()[1].texture, b);
  EXPECT_TRUE(overlay.batches()[2].clipped);
  EXPECT_EQ(overlay.batches()[2].clip, (ScreenRect{50, 50, 50, 50}));  // nested clips intersect
  // Four quads with four vertices each; the transparent one adds none.
  EXPECT_EQ(overlay.vertices().size(), 16u);
}

TEST(Overlay2D, RotatesQuadsAboutTheirPivotAndPacksColour) {
  DrawList2D list;
  QuadCommand q;
  q.rect = {0, 0, 10, 20};
  q.color = {1, 0, 0, 0.5f};
  q.rotation = 90;
  q.pivot = {0, 0};
  list.DrawQuad(q);
  Overlay2D overlay;
  overlay.Build(list);
  ASSERT_EQ(overlay.vertices().size(), 4u);
  const OverlayVertex& lowerRight = overlay.vertices()[1];  // (10, 0) turned to (0, 10)
  EXPECT_NEAR(lowerRight.x, 0, 1e-4);
  EXPECT_NEAR(lowerRight.y, 10, 1e-4);
  // Red sits in the lowest byte and alpha in the highest: 0.5 * 255 = 127.5, rounded up to 128, or
  // 0x80.
  EXPECT_EQ(lowerRight.rgba, 0x800000FFu);
}

TEST(Overlay2D, TextBecomesOneQuadPerVisibleGlyphOnTheFontAtlas) {
  auto font = TestFont();
  ASSERT_NE(font, nullptr);
  DrawList2D list;
  list.DrawText("Hi there", font, {0, 0, 300, 40}, {.size = 20});
  Overlay2D overlay;
  overlay.Build(list);
  ASSERT_EQ(overlay.batches().size(), 1u);
  EXPECT_EQ(overlay.batches()[0].texture, font->AtlasFor(20));
  // Eight characters less the space make seven quads of six indices.
  EXPECT_EQ(overlay.batches()[0].count, 7u * 6u);
}

}  // namespace
}  // namespace sn
