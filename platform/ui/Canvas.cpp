/*
 * Works out how a canvas maps its units to screen pixels and ties it to the UI system while
 * enabled. The screen size feeds the scale factor, and RootLayout uses both to build the rectangle
 * in canvas units. Nested canvases are told apart by walking up the parents.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/input/DeviceInput.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiSystem.h"

namespace sn {

void Canvas::Describe(TypeBuilder<Canvas>& t) {
  t.Field("sortOrder", &Canvas::sortOrder)
      .Field("scaleMode", &Canvas::scaleMode)
      .Field("constantScaleFactor", &Canvas::constantScaleFactor)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

float Canvas::ScaleFactorFor(Vec2 screen) const {
  float factor = 1;
  if (scaleMode == ScaleMode::ConstantPixelSize) {
    factor = constantScaleFactor;
  } else if (referenceResolution.x > 0 && referenceResolution.y > 0 && screen.x > 0 &&
             screen.y > 0) {
    // Blending in logarithms makes doubling and halving cancel out. With a reference of 800x600, a
    // 1600x600 screen and a match of 0.5, the logs are 1 and 0, the blend is 0.5 and the factor
    // about 1.41.
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    const float match = math::Clamp01(matchWidthOrHeight);
    factor = std::exp2(logWidth + (logHeight - logWidth) * match);
  }
  // RootLayout divides by this factor, so zero, negative, infinite and NaN results become 1.
  return std::isfinite(factor) && factor > 0 ? factor : 1.0f;
}

float Canvas::scaleFactor() const {
  return ScaleFactorFor(screenSize());
}

Vec2 Canvas::screenSize() const {
  if (const DeviceInput* input = engine().GetService<DeviceInput>()) return input->screenSize();
  return {1280, 720};
}

bool Canvas::isRootCanvas() const {
  for (const GameObject* p = gameObject().parent(); p; p = p->parent()) {
    if (p->GetComponent<Canvas>()) return false;
  }
  return true;
}

Canvas& Canvas::rootCanvas() {
  Canvas* root = this;
  for (const GameObject* p = gameObject().parent(); p; p = p->parent()) {
    // Each canvas met further up replaces the last, so the topmost one wins.
    if (Canvas* c = p->GetComponent<Canvas>()) root = c;
  }
  return *root;
}

UiRect::Layout Canvas::RootLayout() const {
  const Vec2 screen = screenSize();
  const float s = ScaleFactorFor(screen);
  // A 1600x1200 screen at factor 2 is 800x600 units, so the rectangle starts at (-400, -300) and
  // its origin sits at pixel (800, 600).
  const Vec2 units = screen / s;
  UiRect::Layout layout;
  layout.rect = {-units.x * 0.5f, -units.y * 0.5f, units.x, units.y};
  layout.origin = screen * 0.5f;
  layout.scale = {s, s};
  return layout;
}

void Canvas::OnEnable() {
  if (UiSystem* ui = engine().GetService<UiSystem>()) {
    // Zero means no serial yet; once given, it is kept through disabling and enabling again.
    if (enableSerial_ == 0) enableSerial_ = ui->NextCanvasSerial();
    ui->RegisterCanvas(*this);
  }
}

void Canvas::OnDisable() {
  if (UiSystem* ui = engine().GetService<UiSystem>()) ui->UnregisterCanvas(*this);
}

}  // namespace sn
