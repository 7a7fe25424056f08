/*
 * Draws the playing test ad as a canvas of its own and reports presses on it. Build creates the
 * objects once, with button handlers that only set flags in the shared presses_. The owner polls
 * and clears those flags through the Take methods, and calls Refresh to update the countdown and
 * the close control. The objects can disappear before this class does, so the stored handles are
 * checked for null before use.
 */
#include "platform/adsdk/TestAdOverlay.h"

#include <cmath>

#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace sn {

namespace {
constexpr Color kBackdrop{0.05f, 0.05f, 0.08f, 0.96f};
constexpr Color kWhite{1, 1, 1, 1};

// The anchors are fractions of the parent, and a zero sizeDelta makes the rect fill exactly the
// area between them: {0.1, 0.1} to {0.9, 0.86} covers 80% of the width and 76% of the height.
GameObject& Child(Engine& engine, GameObject& parent, const std::string& name, Vec2 anchorMin,
                  Vec2 anchorMax) {
  GameObject& o = engine.CreateObject(name, parent.scene());
  o.transform().SetParent(&parent.transform(), false);
  auto& rect = o.AddComponent<UiRect>();
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.sizeDelta = {0, 0};
  return o;
}

UiText& Label(GameObject& o, const std::string& text, float size, TextAnchor alignment) {
  auto& label = o.AddComponent<UiText>();
  label.text = text;
  label.fontSize = size;
  label.alignment = alignment;
  label.color = kWhite;
  label.raycastTarget = false;
  return label;
}
}  // namespace

TestAdOverlay::TestAdOverlay(Engine& engine, const std::string& placementId) : engine_(engine) {
  Build(placementId);
}

TestAdOverlay::~TestAdOverlay() {
  if (GameObject* root = root_.get()) engine_.Destroy(*root);
}

void TestAdOverlay::Build(const std::string& placementId) {
  // Placed in the persistent scene so that a scene change during the ad does not take the overlay
  // with it.
  GameObject& root = engine_.CreateObject("TestAd", engine_.persistentScene());
  root_ = &root;
  auto& canvas = root.AddComponent<Canvas>();
  canvas.sortOrder = kSortOrder;
  canvas.scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
  canvas.referenceResolution = {1280, 720};
  canvas.matchWidthOrHeight = 0.5f;
  root.AddComponent<UiRect>();
  root.AddComponent<UiImage>().color = kBackdrop;

  // The click handlers hold their own share of the flags rather than `this`, so a late click
  // cannot reach a destroyed overlay.
  const std::shared_ptr<Presses> presses = presses_;
  GameObject& creative = Child(engine_, root, "TestAdCreative", {0.1f, 0.1f}, {0.9f, 0.86f});
  auto& picture = creative.AddComponent<UiImage>();
  picture.preserveAspect = true;
  picture.SetSprite(engine_.assets().Load<Texture>("ui/test_ad.png"));
  creative.AddComponent<UiButton>().onClick.AddListener([presses] { presses->creative = true; });

  Label(Child(engine_, root, "TestAdLabel", {0.02f, 0.88f}, {0.5f, 0.98f}),
        "Test ad  (" + placementId + ")", 30, TextAnchor::MiddleLeft);
  countdown_ = &Label(Child(engine_, root, "TestAdCountdown", {0.6f, 0.88f}, {0.86f, 0.98f}), "",
                      30, TextAnchor::MiddleRight);

  GameObject& close = Child(engine_, root, kCloseName, {0.88f, 0.87f}, {0.98f, 0.99f});
  close.AddComponent<UiImage>().SetSprite(engine_.assets().Load<Texture>("ui/icon_close.png"));
  close.AddComponent<UiButton>().onClick.AddListener([presses] { presses->close = true; });
  // Hidden until a Refresh call passes closeShown as true.
  close.SetActive(false);
  close_ = &close;
}

void TestAdOverlay::Refresh(float secondsLeft, bool closeShown) {
  if (UiText* text = countdown_.get()) {
    // Rounds up, so 4.2 seconds left reads "5 s" and "1 s" stays until the time is up; zero or
    // less clears the text.
    const int whole = static_cast<int>(std::ceil(secondsLeft > 0 ? secondsLeft : 0));
    text->text = whole > 0 ? std::to_string(whole) + " s" : "";
  }
  if (GameObject* close = close_.get()) {
    if (close->activeSelf() != closeShown) close->SetActive(closeShown);
  }
}

// Reading clears the flag, so several presses between two calls count as one and none is reported
// twice.
bool TestAdOverlay::TakeClosePress() {
  const bool pressed = presses_->close;
  presses_->close = false;
  return pressed;
}

bool TestAdOverlay::TakeCreativeClick() {
  const bool clicked = presses_->creative;
  presses_->creative = false;
  return clicked;
}

}  // namespace sn
