#pragma once
// UiGraphic: the base of everything a canvas draws (UiImage, UiText). A graphic is drawn in its
// object's UiRect and, with raycastTarget on, is what pointer hit tests find: objects without
// an active raycast-target graphic never take a pointer (give a touch area a transparent
// UiImage). The drawn colour is `color` times the tint that a UiSelectable targeting this
// graphic sets for its state.

#include "platform/scene/Component.h"
#include "platform/ui/UiRect.h"

namespace sn {

class Canvas;
class DrawList2D;

class UiGraphic : public Component {
  SN_COMPONENT(UiGraphic, Component)

 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;  ///< found by pointer hit tests

  static void Describe(TypeBuilder<UiGraphic>& t);

  /// The UiRect of this object, or nullptr (a graphic without one is neither drawn nor hit).
  UiRect* rectTransform() const { return GetComponent<UiRect>(); }
  /// The nearest canvas above, or nullptr.
  Canvas* canvas() const;
  /// The state tint set by a selectable (white when none).
  Color tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }
  /// color times tint, channel by channel.
  Color drawColor() const;

  /// Adds this graphic's quads or text runs to the list, placed by `layout` (its UiRect's).
  virtual void AddToDrawList(DrawList2D& list, const UiRect::Layout& layout) const = 0;

 private:
  Color tint_{1, 1, 1, 1};
};

}  // namespace sn
