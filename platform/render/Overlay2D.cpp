/*
 * Flattens a list of 2D draw commands into one vertex array, one index array and the batches that
 * cut the indices into runs with the same texture and clip. Build empties everything, then walks
 * the commands in order; quads and glyphs both end in AddQuad, which reads the current clip from
 * the top of the clip stack.
 */
#include "platform/render/Overlay2D.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Texture.h"

namespace sn {

namespace {

uint32_t PackColor(Color c) {
  // Clamped so that a channel above 1 cannot spill into its neighbour, and rounded to the nearest:
  // 0.5 gives 128.
  auto b = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

}  // namespace

void Overlay2D::AddQuad(const Vec2 corners[4], const Vec2 uvs[4], uint32_t rgba,
                        const std::shared_ptr<const Texture>& texture) {
  const bool clipped = !clips_.empty();
  const ScreenRect clip = clipped ? clips_.back() : ScreenRect{};
  // Compares with the last batch alone, because joining an earlier one would change what covers
  // what: textures A, B, A make three batches.
  if (batches_.empty() || batches_.back().texture != texture ||
      batches_.back().clipped != clipped || (clipped && !(batches_.back().clip == clip))) {
    OverlayBatch batch;
    batch.texture = texture;
    batch.clipped = clipped;
    batch.clip = clip;
    batch.first = static_cast<uint32_t>(indices_.size());
    batches_.push_back(std::move(batch));
  }
  const auto base = static_cast<uint32_t>(vertices_.size());
  for (int i = 0; i < 4; ++i) {
    vertices_.push_back({corners[i].x, corners[i].y, uvs[i].x, uvs[i].y, rgba});
  }
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
    indices_.push_back(base + i);
  batches_.back().count += 6;
}

void Overlay2D::Build(const DrawList2D& list) {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  clips_.clear();
  for (const DrawCommand2D& command : list.commands()) {
    if (const auto* q = std::get_if<QuadCommand>(&command)) {
      if (q->rect.width == 0 || q->rect.height == 0 || q->color.a <= 0) continue;
      const Vec2 lo = q->rect.min(), hi = q->rect.max();
      Vec2 corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
      if (q->rotation != 0) {
        // The pivot is a fraction of the rectangle: from x 10 to 30, a pivot of 0.5 turns about x
        // 20.
        const Vec2 pivot = lo + (hi - lo) * q->pivot;
        const float r = q->rotation * math::kDegToRad;
        const float c = std::cos(r), s = std::sin(r);
        for (Vec2& p : corners) {
          const Vec2 d = p - pivot;
          // At 90 degrees an offset of (1, 0) becomes (0, 1). The uvs stay with their corners, so
          // the picture turns too.
          p = pivot + Vec2{d.x * c - d.y * s, d.x * s + d.y * c};
        }
      }
      const ScreenRect& uv = q->uv;
      const Vec2 uvs[4] = {
          {uv.x, uv.y}, {uv.xMax(), uv.y}, {uv.xMax(), uv.yMax()}, {uv.x, uv.yMax()}};
      AddQuad(corners, uvs, PackColor(q->color), q->texture);
    } else if (const auto* t = std::get_if<TextCommand>(&command)) {
      if (!t->font || t->color.a <= 0) continue;
      // One atlas and one colour serve the whole text, so its glyphs share a batch.
      const std::shared_ptr<const Texture> atlas = t->font->AtlasFor(t->options.size);
      const uint32_t rgba = PackColor(t->color);
      for (const GlyphQuad& g : t->font->Layout(t->text, t->rect, t->options)) {
        const Vec2 corners[4] = {
            {g.min.x, g.min.y}, {g.max.x, g.min.y}, {g.max.x, g.max.y}, {g.min.x, g.max.y}};
        const Vec2 uvs[4] = {{g.uvMin.x, g.uvMin.y},
                             {g.uvMax.x, g.uvMin.y},
                             {g.uvMax.x, g.uvMax.y},
                             {g.uvMin.x, g.uvMax.y}};
        AddQuad(corners, uvs, rgba, atlas);
      }
    } else if (const auto* push = std::get_if<PushClipCommand>(&command)) {
      // Stored already cut to the clip around it, so a nested clip cannot widen the area and a pop
      // brings back the outer one as it was.
      clips_.push_back(clips_.empty() ? push->rect : clips_.back().Intersect(push->rect));
    } else if (std::holds_alternative<PopClipCommand>(command)) {
      // A pop without a push is ignored.
      if (!clips_.empty()) clips_.pop_back();
    }
  }
}

}  // namespace sn
