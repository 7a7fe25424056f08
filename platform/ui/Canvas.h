#pragma once
// Canvas: the root of a screen-space overlay UI. Everything below its object that has a UiRect
// is laid out inside it and drawn over the 3D view, children after (on top of) their parents,
// later siblings on top of earlier ones. Canvases are drawn by ascending sortOrder; equal
// orders keep the order in which the canvases were first enabled.
//
// The canvas fills the screen. Its scale factor (screen pixels per canvas unit) comes from its
// scale mode, like a canvas scaler:
//   ConstantPixelSize   scaleFactor = constantScaleFactor
//   ScaleWithScreenSize scaleFactor = 2^lerp(log2(screen.x / ref.x), log2(screen.y / ref.y),
//                                            matchWidthOrHeight)
// so the canvas measures screenSize / scaleFactor units. A canvas below another canvas is laid
// out as an ordinary UiRect and drawn as part of the outer one; only its enable switch counts
// (a disabled canvas hides and blocks nothing below it). A root canvas's own UiRect, if it has
// one, is driven by the canvas and its fields are ignored.

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/ui/UiRect.h"

namespace sn {

class Canvas final : public Component {
  SN_COMPONENT(Canvas, Component)

 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

  int sortOrder = 0;  ///< higher draws later, on top
  ScaleMode scaleMode = ScaleMode::ConstantPixelSize;
  float constantScaleFactor = 1;       ///< ConstantPixelSize: pixels per canvas unit
  Vec2 referenceResolution{800, 600};  ///< ScaleWithScreenSize: the design resolution
  float matchWidthOrHeight = 0;        ///< 0 follows the width, 1 the height, between blends

  static void Describe(TypeBuilder<Canvas>& t);

  /// Screen pixels per canvas unit (1 for settings that make no sense: zero or negative).
  float scaleFactor() const;
  /// The factor for a given screen size, by this canvas's settings.
  float ScaleFactorFor(Vec2 screenSize) const;
  /// The screen size in pixels (from the DeviceInput service; 1280 x 720 without one).
  Vec2 screenSize() const;
  /// True when no parent object carries a Canvas.
  bool isRootCanvas() const;
  /// The outermost canvas above or at this one.
  Canvas& rootCanvas();
  /// The layout of a root canvas: pivot at the screen centre, size screenSize / scaleFactor.
  UiRect::Layout RootLayout() const;
  /// Ordering key for canvases of equal sortOrder (set when first enabled).
  uint64_t enableSerial() const { return enableSerial_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t enableSerial_ = 0;
};

}  // namespace sn
