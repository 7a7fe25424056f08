/*
 * Checks where UI rectangles end up on screen, from anchors, pivot and size through canvas scale,
 * local scale and plain objects in between. The expected numbers are worked out by hand for the
 * fixture's 800 x 600 screen. No test here runs a frame: each sets fields and reads the result at
 * once, so rectangles and scale factors must follow the current values rather than ones stored by
 * an earlier frame.
 */
#include "UiFixture.h"

namespace sn::testing {
namespace {

// One set of layout inputs with the screen rectangle they must give; the text names the case when
// a check fails.
struct RectCase {
  const char* what;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  ScreenRect expected;  // on the 800 x 600 screen, canvas scale 1
};

class UiLayoutTest : public UiFixture {};

TEST_F(UiLayoutTest, RectanglesFollowAnchorsPivotAndSizeDelta) {
  // The size is the anchor span times the parent's size, plus sizeDelta. For "odd pivot" the span
  // is zero, so the size is 80 x 40; the pivot lands at (400 + 40, 300 - 20) = (440, 280), and the
  // lower-left corner lies a quarter of the width and three quarters of the height before it, at
  // (420, 250).
  const RectCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {350, 275, 100, 50}},
      {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {10, 20, 30, 40}},
      {"upper-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100}, {690, 490, 100, 100}},
      {"stretched with margins",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-20, -20},
       {10, 10, 780, 580}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 50}, {0, 5, 800, 50}},
      {"odd pivot",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.25f, 0.75f},
       {40, -20},
       {80, 40},
       {420, 250, 80, 40}},
      {"stretch box of a quarter to three quarters across",
       {0.25f, 0},
       {0.75f, 1},
       {0, 0},
       {0, 0},
       {0, -600},
       {200, 0, 400, 0}},
  };
  // One box serves all cases, so each case has to set all five fields or it would inherit values
  // from the one before.
  GameObject& o = Box("Box", canvasObject(), {0, 0, 0, 0});
  UiRect& r = *o.GetComponent<UiRect>();
  for (const RectCase& c : cases) {
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.anchoredPosition = c.anchoredPosition;
    r.sizeDelta = c.sizeDelta;
    EXPECT_EQ(r.screenRect(), c.expected) << c.what;
    // The world position is the pivot's place on screen, while rect() is measured from the pivot:
    // for "odd pivot" these are (440, 280) and a minimum of (-20, -30).
    const Vec2 pivotOnScreen =
        c.expected.min() + c.pivot * Vec2(c.expected.width, c.expected.height);
    EXPECT_EQ(r.worldPosition(), pivotOnScreen) << c.what;
    EXPECT_EQ(r.rect().min(), -c.pivot * r.size()) << c.what;
  }
}

TEST_F(UiLayoutTest, ScaleFactorFollowsTheReferenceResolution) {
  struct Case {
    Canvas::ScaleMode mode;
    float constant;
    Vec2 reference;
    float match;
    Vec2 screen;
    float expected;
  };
  using M = Canvas::ScaleMode;
  // On 1600 x 900 against 800 x 600 the width ratio is 2 and the height ratio 1.5. A match of 0
  // takes the first, 1 the second, and 0.5 their geometric mean, sqrt(2 * 1.5) = 1.732, not the
  // average 1.75. A reference with a zero side falls back to 1.
  const Case cases[] = {
      {M::ConstantPixelSize, 1.5f, {800, 600}, 0, {1600, 900}, 1.5f},
      {M::ConstantPixelSize, 0, {800, 600}, 0, {1600, 900}, 1},  // nonsense gives 1
      {M::ScaleWithScreenSize, 1, {800, 600}, 0, {1600, 900}, 2},
      {M::ScaleWithScreenSize, 1, {800, 600}, 1, {1600, 900}, 1.5f},
      {M::ScaleWithScreenSize, 1, {800, 600}, 0.5f, {1600, 900}, std::sqrt(3.0f)},
      {M::ScaleWithScreenSize, 1, {800, 600}, 0.5f, {400, 300}, 0.5f},
      {M::ScaleWithScreenSize, 1, {0, 600}, 0, {1600, 900}, 1},
  };
  for (const Case& c : cases) {
    canvas->scaleMode = c.mode;
    canvas->constantScaleFactor = c.constant;
    canvas->referenceResolution = c.reference;
    canvas->matchWidthOrHeight = c.match;
    input->SetScreenSize(c.screen);
    EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-5) << c.screen.x << "x" << c.screen.y;
  }
}

TEST_F(UiLayoutTest, CanvasScaleAndLocalScaleCarryDownTheHierarchy) {
  canvas->scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = {400, 300};  // 800 x 600 screen: scale factor 2
  GameObject& panel = Box("Panel", canvasObject(), {100, 50, 100, 100});
  GameObject& inner = Box("Inner", panel, {0, 0, 0, 0});
  UiRect& innerRect = *inner.GetComponent<UiRect>();
  innerRect.anchorMax = {1, 1};
  innerRect.sizeDelta = {-20, -20};
  innerRect.pivot = {0.5f, 0.5f};
  EXPECT_EQ(panel.GetComponent<UiRect>()->screenRect(), (ScreenRect{200, 100, 200, 200}));
  // Inner is 100 - 20 = 80 units wide and centred, so it is inset by 10 units, or 20 pixels, on
  // each side.
  EXPECT_EQ(innerRect.screenRect(), (ScreenRect{220, 120, 160, 160}));
  EXPECT_EQ(innerRect.lossyScale(), Vec2(2, 2));

  panel.transform().SetLocalScale({0.5f, 0.5f, 1});  // shrinks about the panel's pivot (0, 0)
  // The panel's scale of 0.5 cancels the canvas scale of 2, so sizes and insets are now in pixels
  // one to one, while the panel's corner stays at (200, 100).
  EXPECT_EQ(innerRect.screenRect(), (ScreenRect{210, 110, 80, 80}));
  EXPECT_EQ(innerRect.lossyScale(), Vec2(1, 1));
}

TEST_F(UiLayoutTest, WorldAndLocalPositionsWriteBackIntoAnchoredPosition) {
  canvas->scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = {400, 300};
  GameObject& knob = Box("Knob", canvasObject(), {0, 0, 50, 50});
  UiRect& r = *knob.GetComponent<UiRect>();
  r.SetWorldPosition({300, 200});
  EXPECT_EQ(r.worldPosition(), Vec2(300, 200));
  EXPECT_EQ(r.anchoredPosition, Vec2(150, 100));  // canvas units from the lower-left anchor

  // Re-anchoring while keeping the local position leaves the object where it was.
  const Vec2 local = r.localPosition();
  r.anchorMin = r.anchorMax = {0.5f, 0.5f};
  r.SetLocalPosition(local);
  EXPECT_EQ(r.worldPosition(), Vec2(300, 200));
  // The canvas is 400 x 300 units, so its centre is (200, 150), and (150, 100) lies 50 units to
  // the left of it and below.
  EXPECT_EQ(r.anchoredPosition, Vec2(-50, -50));
}

TEST_F(UiLayoutTest, ObjectsWithoutUiRectPassTheirParentsRectangleOn) {
  GameObject& panel = Box("Panel", canvasObject(), {100, 100, 200, 200});
  GameObject& group = engine.CreateObject("Group");  // a plain object between UI objects
  group.transform().SetParent(&panel.transform(), false);
  GameObject& child = Box("Child", group, {10, 10, 20, 20});
  // The group adds no offset: 100 + 10 = 110 on both axes.
  EXPECT_EQ(child.GetComponent<UiRect>()->screenRect(), (ScreenRect{110, 110, 20, 20}));
  EXPECT_EQ(child.GetComponent<UiRect>()->parentRect(), panel.GetComponent<UiRect>());
  EXPECT_EQ(child.GetComponent<UiRect>()->canvas(), canvas);
}

}  // namespace
}  // namespace sn::testing
