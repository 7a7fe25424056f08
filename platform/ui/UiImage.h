#pragma once
// UiImage: a picture (or a plain colour when it has none) stretched over its UiRect, tinted by
// its colour. Filled images (imageType Filled) show only fillAmount of the picture, cut
// horizontally or vertically from fillOrigin (0: left or bottom, 1: right or top), with the texture
// cut to match, as bars and timers need. preserveAspect fits the picture inside the rectangle with
// its own proportions, placed by the pivot.

#include <memory>

#include "platform/render/SpriteTarget.h"
#include "platform/scene/AssetRef.h"
#include "platform/ui/UiGraphic.h"

namespace sn {

class Texture;

class UiImage final : public UiGraphic, public SpriteTarget {
  SN_COMPONENT(UiImage, UiGraphic)

 public:
  enum class Type { Simple = 0, Filled = 1 };
  enum class FillMethod { Horizontal = 0, Vertical = 1 };

  AssetRef<Texture> sprite;  ///< none: a plain colour
  Type imageType = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;    ///< 0: left or bottom; 1: right or top
  float fillAmount = 1;  ///< Filled: the part shown, in [0, 1]
  bool preserveAspect = false;

  static void Describe(TypeBuilder<UiImage>& t);

  /// Shows a picture made or loaded at run time (nullptr: a plain colour).
  void SetSprite(std::shared_ptr<Texture> texture);
  /// An Animator on this object or above switches the picture through these.
  void SetSprite(const AssetRef<Texture>& picture) override { sprite = picture; }
  const AssetRef<Texture>& currentSprite() const override { return sprite; }
  /// The screen rectangle and texture part drawn for a given rectangle; false when nothing
  /// shows (an empty rectangle or fill).
  bool DrawnArea(const ScreenRect& rect, Vec2 pivot, ScreenRect& area, ScreenRect& uv) const;

  void AddToDrawList(DrawList2D& list, const UiRect::Layout& layout) const override;
};

}  // namespace sn
