/*
 * Records drawing commands in one vector, in call order, and counts the open clips so that a pop
 * is recorded only while a push is open.
 */
#include "platform/render/DrawList2D.h"

namespace sn {

void DrawList2D::DrawRect(const ScreenRect& rect, Color color) {
  QuadCommand q;
  q.rect = rect;
  q.color = color;
  commands_.emplace_back(std::move(q));
}

void DrawList2D::DrawImage(const ScreenRect& rect, std::shared_ptr<const Texture> texture,
                           Color tint, const ScreenRect& uv) {
  QuadCommand q;
  q.rect = rect;
  q.color = tint;
  q.texture = std::move(texture);
  q.uv = uv;
  commands_.emplace_back(std::move(q));
}

void DrawList2D::DrawQuad(QuadCommand quad) {
  commands_.emplace_back(std::move(quad));
}

void DrawList2D::DrawText(std::string text, std::shared_ptr<const Font> font,
                          const ScreenRect& rect, const TextLayoutOptions& options, Color color) {
  DrawText(TextCommand{std::move(text), std::move(font), rect, color, options});
}

void DrawList2D::DrawText(TextCommand text) {
  // Dropping these here means that a recorded TextCommand has a font pointer and some text.
  if (!text.font || text.text.empty()) return;
  commands_.emplace_back(std::move(text));
}

void DrawList2D::PushClip(const ScreenRect& rect) {
  ++clipDepth_;
  commands_.emplace_back(PushClipCommand{rect});
}

void DrawList2D::PopClip() {
  if (clipDepth_ == 0) return;
  --clipDepth_;
  commands_.emplace_back(PopClipCommand{});
}

void DrawList2D::Clear() {
  commands_.clear();
  // The count must be reset together with the commands, or a later unmatched PopClip would be
  // recorded without its push.
  clipDepth_ = 0;
}

}  // namespace sn
