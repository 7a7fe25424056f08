#pragma once
// UiRect: the rectangle of a UI object, the counterpart of Transform for UI. The UI layout
// computes screen rectangles from the chain of UiRects above the object, up to its root
// Canvas, from these fields:
//
//   anchors  anchorMin/anchorMax: corners of the anchor box, as fractions of the parent's
//            rectangle ((0,0) its lower-left, (1,1) its upper-right)
//   size     (anchorMax - anchorMin) * parent size + sizeDelta
//   pivot    the point of the rectangle, as a fraction of its size, that is placed at
//            anchoredPosition from the anchor reference point (the anchor box point at pivot)
//
// The object's local space has its origin at the pivot; rect() is in local units and the
// object's Transform local scale (x, y) scales local units into the parent's. Root canvases
// turn canvas units into screen pixels (see Canvas). Transform position and rotation are not
// used by UI objects: the UiRect fields are the source of truth, and worldPosition() is the
// pivot in screen pixels from the lower-left corner. Only the Transform's parent, sibling
// order and local scale matter. An object without a UiRect passes its parent's rectangle on
// to its children; a UiRect with no canvas above it is laid out in the screen (1 unit = 1 px).
//
// Every query computes from the current fields, so a change is visible at once.

#include "platform/render/ScreenRect.h"
#include "platform/scene/Component.h"

namespace sn {

class Canvas;

class UiRect final : public Component {
  SN_COMPONENT(UiRect, Component)

 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};  ///< pivot offset from the anchor reference point, parent units
  Vec2 sizeDelta{100, 100};     ///< size beyond the anchor box, in local units
  Vec2 pivot{0.5f, 0.5f};

  static void Describe(TypeBuilder<UiRect>& t);

  /// Where an object's local space lies on the screen.
  struct Layout {
    ScreenRect rect;   ///< the rectangle in local units (origin at the pivot)
    Vec2 origin{0};    ///< the local origin (the pivot) in screen pixels
    Vec2 scale{1, 1};  ///< screen pixels per local unit
    /// The rectangle in screen pixels.
    ScreenRect screenRect() const {
      return {origin.x + rect.x * scale.x, origin.y + rect.y * scale.y, rect.width * scale.x,
              rect.height * scale.y};
    }
    Vec2 ToScreen(Vec2 local) const { return origin + local * scale; }
  };

  /// This rectangle placed in a parent's layout.
  Layout LayoutIn(const Layout& parent) const;
  /// The layout of this object, computed now from the parent chain.
  Layout ComputeLayout() const;
  /// The layout this object's rectangle lives in (its parent's, a canvas's or the screen's).
  Layout ParentLayout() const;
  /// The screen itself as a layout: 1 unit per pixel, origin at the lower-left corner.
  static Layout ScreenLayout(Vec2 screenSize);

  /// The rectangle in local units (x, y = -pivot * size).
  ScreenRect rect() const { return ComputeLayout().rect; }
  Vec2 size() const {
    const ScreenRect r = rect();
    return {r.width, r.height};
  }
  /// The pivot in screen pixels.
  Vec2 worldPosition() const { return ComputeLayout().origin; }
  /// Moves the pivot to a screen position by changing anchoredPosition.
  void SetWorldPosition(Vec2 screen);
  /// The pivot in the parent's local units (from the parent's pivot).
  Vec2 localPosition() const;
  void SetLocalPosition(Vec2 local);
  /// Screen pixels per local unit (canvas scale factor times the local scales above).
  Vec2 lossyScale() const { return ComputeLayout().scale; }
  /// The rectangle in screen pixels.
  ScreenRect screenRect() const { return ComputeLayout().screenRect(); }
  bool ContainsScreenPoint(Vec2 screen) const { return screenRect().Contains(screen); }

  /// The nearest UiRect above this object, or nullptr.
  UiRect* parentRect() const;
  /// The nearest canvas at or above this object, or nullptr.
  Canvas* canvas() const;
  /// True for the UiRect of a root canvas, whose layout the canvas drives.
  bool drivenByCanvas() const;

 private:
  Vec2 AnchorReference(const ScreenRect& parentRect) const;
};

}  // namespace sn
