/*
 * Turns anchors, pivot and size into a place on the screen by climbing the parent chain.
 * ComputeLayout asks ParentLayout for the surrounding layout, which in turn calls ComputeLayout on
 * the nearest UiRect above, until a root canvas or the screen ends the recursion. Nothing is
 * cached, so each query repeats the climb. The setters run the same mapping backwards and store
 * only anchoredPosition.
 */
#include "platform/ui/UiRect.h"

#include "platform/input/DeviceInput.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"

namespace sn {

void UiRect::Describe(TypeBuilder<UiRect>& t) {
  t.Field("anchorMin", &UiRect::anchorMin)
      .Field("anchorMax", &UiRect::anchorMax)
      .Field("anchoredPosition", &UiRect::anchoredPosition)
      .Field("sizeDelta", &UiRect::sizeDelta)
      .Field("pivot", &UiRect::pivot);
}

// Must use the same formula as LayoutIn, or a position that is set would not read back the same.
Vec2 UiRect::AnchorReference(const ScreenRect& parentRect) const {
  const Vec2 lo = parentRect.min() + anchorMin * Vec2(parentRect.width, parentRect.height);
  const Vec2 hi = parentRect.min() + anchorMax * Vec2(parentRect.width, parentRect.height);
  return lo + (hi - lo) * pivot;
}

UiRect::Layout UiRect::LayoutIn(const Layout& parent) const {
  const Vec2 lo = parent.rect.min() + anchorMin * Vec2(parent.rect.width, parent.rect.height);
  const Vec2 hi = parent.rect.min() + anchorMax * Vec2(parent.rect.width, parent.rect.height);
  // Stretching example on x: a parent rect from -100 to 100, anchors 0 and 1, sizeDelta -20 and
  // pivot 0.5 give size 180, local 0 and a rect starting at -90.
  const Vec2 size = (hi - lo) + sizeDelta;
  const Vec2 local = lo + (hi - lo) * pivot + anchoredPosition;
  const Vec3 s = transform().localScale();
  Layout layout;
  layout.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  layout.origin = parent.ToScreen(local);
  layout.scale = parent.scale * Vec2(s.x, s.y);
  return layout;
}

UiRect::Layout UiRect::ScreenLayout(Vec2 screenSize) {
  Layout layout;
  layout.rect = {0, 0, screenSize.x, screenSize.y};
  return layout;
}

UiRect::Layout UiRect::ParentLayout() const {
  for (const GameObject* p = gameObject().parent(); p; p = p->parent()) {
    // Tested before UiRect, so a root canvas object without a UiRect still ends the climb. Objects
    // with neither are passed over.
    if (const Canvas* c = p->GetComponent<Canvas>(); c && c->isRootCanvas()) {
      return c->RootLayout();
    }
    if (const UiRect* r = p->GetComponent<UiRect>()) return r->ComputeLayout();
  }
  const DeviceInput* input = engine().GetService<DeviceInput>();
  return ScreenLayout(input ? input->screenSize() : Vec2(1280, 720));
}

UiRect::Layout UiRect::ComputeLayout() const {
  if (const Canvas* c = GetComponent<Canvas>(); c && c->isRootCanvas()) return c->RootLayout();
  return LayoutIn(ParentLayout());
}

bool UiRect::drivenByCanvas() const {
  const Canvas* c = GetComponent<Canvas>();
  return c && c->isRootCanvas();
}

void UiRect::SetWorldPosition(Vec2 screen) {
  if (drivenByCanvas()) return;
  const Layout parent = ParentLayout();
  // A parent scaled to zero on either axis has no inverse mapping, so the position stays as it was
  // instead of dividing by zero.
  if (parent.scale.x == 0 || parent.scale.y == 0) return;
  SetLocalPosition((screen - parent.origin) / parent.scale);
}

Vec2 UiRect::localPosition() const {
  return AnchorReference(ParentLayout().rect) + anchoredPosition;
}

void UiRect::SetLocalPosition(Vec2 local) {
  if (drivenByCanvas()) return;
  anchoredPosition = local - AnchorReference(ParentLayout().rect);
}

UiRect* UiRect::parentRect() const {
  for (const GameObject* p = gameObject().parent(); p; p = p->parent()) {
    if (UiRect* r = p->GetComponent<UiRect>()) return r;
  }
  return nullptr;
}

Canvas* UiRect::canvas() const {
  return GetComponentInParent<Canvas>();
}

}  // namespace sn
