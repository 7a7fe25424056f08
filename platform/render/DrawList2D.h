#pragma once
// DrawList2D: the screen-space drawing of one frame, drawn over the 3D view in submission order
// (later commands cover earlier ones). Coordinates are pixels from the lower-left corner of the
// window, y up. The UI toolkit and any overlay draw through it:
//
//   list.DrawRect({10, 10, 200, 40}, {0, 0, 0, 0.5f});
//   list.DrawImage({10, 60, 64, 64}, texture, Color{}, {0, 0, 1, 1});
//   list.DrawText("3/7", font, {10, 700, 200, 30}, {.size = 24, .anchor = TextAnchor::UpperLeft});
//   list.PushClip(viewport); ... list.PopClip();
//
// Nothing here touches the GPU; the render service turns the list into vertices (Overlay2D) and
// draws it at the end of the frame.

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Font.h"
#include "platform/render/ScreenRect.h"

namespace sn {

class Texture;

/// A filled rectangle, textured (texture set) or plain, optionally turned about its pivot.
struct QuadCommand {
  ScreenRect rect;
  Color color;                             ///< tint (multiplies the texture)
  std::shared_ptr<const Texture> texture;  ///< none: a plain colour
  ScreenRect uv{0, 0, 1, 1};               ///< part of the texture, in [0, 1], y up
  float rotation = 0;                      ///< degrees, counter-clockwise
  Vec2 pivot{0.5f, 0.5f};                  ///< turning point, as a fraction of the rect
};

/// A block of text inside a rectangle.
struct TextCommand {
  std::string text;  ///< UTF-8
  std::shared_ptr<const Font> font;
  ScreenRect rect;
  Color color;
  TextLayoutOptions options;
};

/// Restricts the following commands to a rectangle (nested clips intersect).
struct PushClipCommand {
  ScreenRect rect;
};
struct PopClipCommand {};

using DrawCommand2D = std::variant<QuadCommand, TextCommand, PushClipCommand, PopClipCommand>;

class DrawList2D {
 public:
  /// A plain coloured rectangle.
  void DrawRect(const ScreenRect& rect, Color color);
  /// A picture (or the part of it given by uv) stretched over the rectangle, tinted by colour.
  void DrawImage(const ScreenRect& rect, std::shared_ptr<const Texture> texture, Color tint = {},
                 const ScreenRect& uv = {0, 0, 1, 1});
  /// Any quad: texture, uv, rotation and pivot.
  void DrawQuad(QuadCommand quad);
  /// Text laid out in the rectangle with the font (a null font draws nothing).
  void DrawText(std::string text, std::shared_ptr<const Font> font, const ScreenRect& rect,
                const TextLayoutOptions& options, Color color = {});
  void DrawText(TextCommand text);
  /// Clipping: everything between PushClip and the matching PopClip is cut to the rectangle.
  /// An unmatched PopClip is ignored.
  void PushClip(const ScreenRect& rect);
  void PopClip();

  const std::vector<DrawCommand2D>& commands() const { return commands_; }
  bool empty() const { return commands_.empty(); }
  size_t size() const { return commands_.size(); }
  void Clear();

 private:
  std::vector<DrawCommand2D> commands_;
  int clipDepth_ = 0;
};

}  // namespace sn
