#pragma once
// UiText: a block of text laid out in its UiRect: broken into lines at '\n' and (with wrap) at
// the rectangle's width, aligned by `alignment`. fontSize is in canvas units, so the text
// scales with the canvas. Without a font the UI system's default font
// (fonts/DejaVuSans.ttf) is used. Text taller than the rectangle overflows it.

#include <string>

#include "platform/render/Font.h"
#include "platform/scene/AssetRef.h"
#include "platform/ui/UiGraphic.h"

namespace sn {

class UiText final : public UiGraphic {
  SN_COMPONENT(UiText, UiGraphic)

 public:
  UiText() { color = {0.196f, 0.196f, 0.196f, 1}; }

  std::string text;  ///< UTF-8
  AssetRef<Font> font;
  float fontSize = 14;  ///< em size in canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1;

  static void Describe(TypeBuilder<UiText>& t);

  /// The font drawn with: `font`, else the UI system's default font; may be null.
  std::shared_ptr<const Font> drawFont() const;
  /// The size of the laid-out text in canvas units (wrapped at the rectangle's width).
  Vec2 preferredSize() const;

  void AddToDrawList(DrawList2D& list, const UiRect::Layout& layout) const override;
};

}  // namespace sn
