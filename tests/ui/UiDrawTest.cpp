/*
 * Checks the draw commands the UI produces, without a renderer: a test builds boxes, runs a frame
 * and compares the quads and text runs in the list with expected screen rectangles, colours and
 * order. The tests share one list, which is refilled for every look at it, so state changes and
 * queued touches show up in the next fill.
 */
#include "UiFixture.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiText.h"

namespace sn::testing {
namespace {

class UiDrawTest : public UiFixture {
 protected:
  /// Runs a frame, then paints the UI as the renderer does at the end of it.
  const DrawList2D& Drawn() {
    // The frame comes first so that touches pushed before the call are already handled when the
    // list is filled. The returned reference is to the member, so the next call replaces the
    // commands a test still refers to.
    Frame();
    list.Clear();
    ui->FillDrawList(list);
    return list;
  }
  DrawList2D list;
};

TEST_F(UiDrawTest, CanvasesDrawTheirImagesAndTextsInOrder) {
  canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
  canvas->constantScaleFactor = 2;
  GameObject& panel = Box("Panel", canvasObject(), {10, 10, 100, 50});
  panel.GetComponent<UiImage>()->color = {1, 0, 0, 1};
  GameObject& label = Box("Label", panel, {0, 0, 100, 50}, false);
  UiText& text = label.AddComponent<UiText>();
  text.text = "3/7";
  text.fontSize = 12;
  text.alignment = TextAnchor::MiddleCenter;
  // An inactive object adds no command, which is why only four are expected below: floor, panel,
  // label and cover.
  GameObject& hidden = Box("Hidden", panel, {0, 0, 10, 10});
  hidden.SetActive(false);
  GameObject& top = engine.CreateObject("Top");
  Canvas& topCanvas = top.AddComponent<Canvas>();
  topCanvas.sortOrder = 1;
  GameObject& cover = Box("Cover", top, {0, 0, 800, 600});
  cover.GetComponent<UiImage>()->SetSprite(std::make_shared<Texture>(4, 4, Color{0, 1, 0, 1}));
  // A later canvas with a lower sort order draws first.
  GameObject& bottom = engine.CreateObject("Bottom");
  bottom.AddComponent<Canvas>().sortOrder = -1;
  Box("Floor", bottom, {0, 0, 5, 5});

  const auto& commands = Drawn().commands();
  ASSERT_EQ(commands.size(), 4u);
  const auto& floor = std::get<QuadCommand>(commands[0]);
  EXPECT_EQ(floor.rect, (ScreenRect{0, 0, 5, 5}));
  const auto& quad = std::get<QuadCommand>(commands[1]);
  EXPECT_EQ(quad.rect, (ScreenRect{20, 20, 200, 100}));  // canvas units times 2
  EXPECT_EQ(quad.color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(quad.texture, nullptr);
  const auto& run = std::get<TextCommand>(commands[2]);
  EXPECT_EQ(run.text, "3/7");
  EXPECT_EQ(run.rect, (ScreenRect{20, 20, 200, 100}));
  EXPECT_EQ(run.options.size, 24);  // font size scales with the canvas too
  EXPECT_EQ(run.options.anchor, TextAnchor::MiddleCenter);
  ASSERT_NE(run.font, nullptr);  // the default font
  const auto& coverQuad = std::get<QuadCommand>(commands[3]);
  EXPECT_NE(coverQuad.texture, nullptr);
}

TEST_F(UiDrawTest, FilledImagesCutTheirPictureAndButtonsTintByState) {
  GameObject& bar = Box("Bar", canvasObject(), {100, 100, 200, 20});
  UiImage& image = *bar.GetComponent<UiImage>();
  image.SetSprite(std::make_shared<Texture>(8, 2, Color{}));
  image.imageType = UiImage::Type::Filled;
  image.fillAmount = 0.25f;
  image.fillOrigin = 1;  // from the right
  // Taken as a copy, since later calls to Drawn refill the list. A quarter of 200 is 50 pixels,
  // and filling from the right puts the left edge at 100 + 150 = 250; the texture is cut the same
  // way, from u = 0.75.
  auto quad = std::get<QuadCommand>(Drawn().commands().at(0));
  EXPECT_EQ(quad.rect, (ScreenRect{250, 100, 50, 20}));
  EXPECT_EQ(quad.uv, (ScreenRect{0.75f, 0, 0.25f, 1}));
  // An empty fill gives no command at all rather than a quad of zero width.
  image.fillAmount = 0;
  EXPECT_TRUE(Drawn().empty());

  // The fill amount is still 0 here, but a Simple image ignores it and draws whole again.
  image.imageType = UiImage::Type::Simple;
  UiButton& button = bar.AddComponent<UiButton>();
  button.targetGraphic = &image;
  button.pressedColor = {0.5f, 0.5f, 0.5f, 1};
  TouchDown(0, {150, 110});
  quad = std::get<QuadCommand>(Drawn().commands().at(0));
  EXPECT_EQ(quad.color, (Color{0.5f, 0.5f, 0.5f, 1}));
  TouchUp(0, {150, 110});
  quad = std::get<QuadCommand>(Drawn().commands().at(0));
  EXPECT_EQ(quad.color, (Color{1, 1, 1, 1}));  // a touch hovers only while down
}

TEST_F(UiDrawTest, AFocusedInputFieldBlinksACaretAfterItsText) {
  GameObject& o = Box("Field", canvasObject(), {100, 100, 200, 40});
  UiInputField& field = o.AddComponent<UiInputField>();
  UiText& label = Box("Text", o, {0, 0, 200, 40}, false).AddComponent<UiText>();
  label.alignment = TextAnchor::MiddleLeft;
  label.fontSize = 20;
  field.textComponent = &label;
  field.SetText("12");
  field.ActivateInputField();
  const auto& commands = Drawn().commands();  // 1/60 s in: the caret is on
  // The field's image, its text, then the caret on top.
  ASSERT_EQ(commands.size(), 3u);
  const auto& caret = std::get<QuadCommand>(commands[2]);
  const float textWidth = label.drawFont()->TextWidth("12", 20);
  // The label is left-aligned and starts at the field's left edge, x = 100, so the caret stands
  // one text width further on. The field's middle is at y = 100 + 40 / 2 = 120, which the caret
  // must span.
  EXPECT_NEAR(caret.rect.x, 100 + textWidth, 1e-3);
  EXPECT_GT(caret.rect.height, 10);
  EXPECT_LT(caret.rect.y, 120);
  EXPECT_GT(caret.rect.y + caret.rect.height, 120);
  // 33 frames in all, 0.55 s: off; 65 frames, 1.08 s: on again.
  for (int i = 0; i < 31; ++i)
    Frame();
  EXPECT_EQ(Drawn().size(), 2u);
  for (int i = 0; i < 31; ++i)
    Frame();
  EXPECT_EQ(Drawn().size(), 3u);
  // Checked one frame after the caret was seen on, so its absence comes from losing focus and not
  // from the blink.
  field.DeactivateInputField();
  EXPECT_EQ(Drawn().size(), 2u);
}

}  // namespace
}  // namespace sn::testing
