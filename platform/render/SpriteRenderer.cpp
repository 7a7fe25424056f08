/*
 * Works out the rectangle a sprite quad covers. worldSize gives its size, localRect shifts that by
 * the pivot, and localBounds and the camera-facing case of worldBounds build on the result.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/render/Texture.h"

namespace sn {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
  t.Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY)
      .Field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit)
      .Field("size", &SpriteRenderer::size)
      .Field("pivot", &SpriteRenderer::pivot)
      .Field("faceCamera", &SpriteRenderer::faceCamera);
}

Vec2 SpriteRenderer::worldSize() const {
  // Both sides must be positive to count: (3, 0) falls through to the picture, where 256 x 128
  // pixels at 100 per unit give 2.56 x 1.28.
  if (size.x > 0 && size.y > 0) return size;
  if (!sprite.asset) return {1, 1};
  const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  return Vec2(static_cast<float>(sprite.asset->width()),
              static_cast<float>(sprite.asset->height())) /
         ppu;
}

Vec4 SpriteRenderer::localRect() const {
  const Vec2 s = worldSize();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Bounds SpriteRenderer::localBounds() const {
  const Vec4 r = localRect();
  return Bounds::FromMinMax({r.x, r.y, 0}, {r.x + r.z, r.y + r.w, 0});
}

Bounds SpriteRenderer::worldBounds() const {
  if (!faceCamera) return Renderer::worldBounds();
  // It may turn any way: a cube around every direction the quad can take.
  const Vec4 r = localRect();
  const Vec3 scale = glm::abs(transform().lossyScale());
  // Distance to the corner farthest from the pivot, times the largest scale: a 2 x 1 quad with
  // pivot (0.5, 0) spans (-1, 0) to (1, 1), so about 1.41 at scale 1.
  const float reach =
      glm::length(glm::max(glm::abs(Vec2(r.x, r.y)), glm::abs(Vec2(r.x + r.z, r.y + r.w)))) *
      std::max({scale.x, scale.y, scale.z});
  return {transform().position(), Vec3(reach)};
}

}  // namespace sn
