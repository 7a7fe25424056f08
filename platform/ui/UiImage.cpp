/*
 * Works out which part of a rectangle an image covers and which part of the texture goes there,
 * then queues a textured or plain rectangle. DrawnArea fits the picture's proportions first and
 * cuts the fill from the result, so fillAmount refers to the fitted picture rather than the whole
 * rectangle.
 */
#include "platform/ui/UiImage.h"

#include "platform/render/DrawList2D.h"
#include "platform/render/Texture.h"

namespace sn {

void UiImage::Describe(TypeBuilder<UiImage>& t) {
  t.Field("sprite", &UiImage::sprite)
      .Field("imageType", &UiImage::imageType)
      .Field("fillMethod", &UiImage::fillMethod)
      .Field("fillOrigin", &UiImage::fillOrigin)
      .Field("fillAmount", &UiImage::fillAmount)
      .Field("preserveAspect", &UiImage::preserveAspect);
}

void UiImage::SetSprite(std::shared_ptr<Texture> texture) {
  // The path is read first, because the move below leaves texture empty.
  sprite.path = texture ? texture->path() : std::string();
  sprite.asset = std::move(texture);
}

bool UiImage::DrawnArea(const ScreenRect& rect, Vec2 pivot, ScreenRect& area,
                        ScreenRect& uv) const {
  area = rect;
  uv = {0, 0, 1, 1};
  if (area.width <= 0 || area.height <= 0) return false;
  const Texture* tex = sprite.get();
  if (preserveAspect && tex && tex->width() > 0 && tex->height() > 0) {
    const float aspect = static_cast<float>(tex->width()) / static_cast<float>(tex->height());
    // A square picture in a 200 x 100 rectangle becomes 100 x 100, and pivot.x 0.5 shifts it by
    // half the spare width, 50.
    if (area.width / area.height > aspect) {
      const float w = area.height * aspect;
      area.x += (area.width - w) * pivot.x;
      area.width = w;
    } else {
      const float h = area.width / aspect;
      area.y += (area.height - h) * pivot.y;
      area.height = h;
    }
  }
  if (imageType == Type::Filled) {
    const float f = math::Clamp01(fillAmount);
    if (f <= 0) return false;
    if (fillMethod == FillMethod::Horizontal) {
      // Filling from the far end moves both origins: at 0.25 of a width of 100, x moves by 75 and
      // the texture starts at 0.75. This needs the full width, so it comes before the scaling.
      if (fillOrigin == 1) {
        area.x += area.width * (1 - f);
        uv.x = 1 - f;
      }
      area.width *= f;
      uv.width = f;
    } else {
      if (fillOrigin == 1) {
        area.y += area.height * (1 - f);
        uv.y = 1 - f;
      }
      area.height *= f;
      uv.height = f;
    }
  }
  return true;
}

void UiImage::AddToDrawList(DrawList2D& list, const UiRect::Layout& layout) const {
  const Color c = drawColor();
  if (c.a <= 0) return;
  const UiRect* r = rectTransform();
  ScreenRect area;
  ScreenRect uv;
  if (!DrawnArea(layout.screenRect(), r ? r->pivot : Vec2(0.5f), area, uv)) return;
  if (sprite.asset) {
    list.DrawImage(area, sprite.asset, c, uv);
  } else {
    list.DrawRect(area, c);
  }
}

}  // namespace sn
