/*
 * Measures a text block in canvas units and queues it for drawing at screen scale, both with the
 * font that one shared lookup picks.
 */
#include "platform/ui/UiText.h"

#include "platform/render/DrawList2D.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiSystem.h"

namespace sn {

void UiText::Describe(TypeBuilder<UiText>& t) {
  t.Field("text", &UiText::text)
      .Field("font", &UiText::font)
      .Field("fontSize", &UiText::fontSize)
      .Field("alignment", &UiText::alignment)
      .Field("wrap", &UiText::wrap)
      .Field("lineSpacing", &UiText::lineSpacing);
}

std::shared_ptr<const Font> UiText::drawFont() const {
  if (font.asset) return font.asset;
  if (UiSystem* ui = engine().GetService<UiSystem>()) return ui->defaultFont();
  return nullptr;
}

Vec2 UiText::preferredSize() const {
  const std::shared_ptr<const Font> f = drawFont();
  if (!f || fontSize <= 0) return Vec2(0);
  const UiRect* r = rectTransform();
  // Unwrapped text passes width 0, so a rectangle of zero or negative width is measured as if wrap
  // were off.
  const float maxWidth = wrap && r ? r->rect().width : 0;
  return f->MeasureText(text, fontSize, maxWidth > 0 ? maxWidth : 0, lineSpacing);
}

void UiText::AddToDrawList(DrawList2D& list, const UiRect::Layout& layout) const {
  if (text.empty() || fontSize <= 0) return;
  const Color c = drawColor();
  if (c.a <= 0) return;
  // Looked up after the exits above, since the first request for the default font loads it from
  // the assets.
  std::shared_ptr<const Font> f = drawFont();
  if (!f) return;
  TextLayoutOptions options;
  // Canvas units become screen size here: fontSize 14 at a vertical scale of 2 draws at 28.
  options.size = fontSize * layout.scale.y;
  options.anchor = alignment;
  options.wrap = wrap;
  options.lineSpacing = lineSpacing;
  list.DrawText(text, std::move(f), layout.screenRect(), options, c);
}

}  // namespace sn
