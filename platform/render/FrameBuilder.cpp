/*
 * Gathers what each active camera sees into a frame of draw entries and sorts them for drawing.
 * Renderers are collected once and then tested against every camera's frustum. Static batch groups
 * come first, then the meshes the batch does not draw, then sprites. Views follow the cameras'
 * order, and `culled` adds up over all of them, so an object outside two views counts twice.
 */
#include "platform/render/FrameBuilder.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"

namespace sn {

namespace {

// The sprite quad's matrix: the object's placement, then the picture's rectangle and flips.
Mat4 SpriteMatrix(const SpriteRenderer& s, const CameraView& view, const Camera& camera) {
  const Vec4 r = s.localRect();
  // A rect at (-1, 0) of size 2 by 3 has its centre at (0, 1.5).
  const Vec3 center{r.x + r.z * 0.5f, r.y + r.w * 0.5f, 0};
  // A negative scale mirrors the picture about the rect's own centre, so a flipped sprite still
  // fills the same rect.
  const Vec3 scale{r.z * (s.flipX ? -1.0f : 1.0f), r.w * (s.flipY ? -1.0f : 1.0f), 1};
  Mat4 object;
  if (s.faceCamera) {
    const Transform& t = s.transform();
    // The camera's rotation replaces the object's own, while its world position and scale are
    // kept.
    object = glm::translate(Mat4(1), t.position()) * glm::mat4_cast(camera.transform().rotation()) *
             glm::scale(Mat4(1), t.lossyScale());
  } else {
    object = s.transform().localToWorld();
  }
  (void)view;
  // Read from right to left: the quad is sized and flipped, moved to the rect's centre, then
  // placed in the world, so the object's scale also applies to the rect's offset.
  return object * glm::translate(Mat4(1), center) * glm::scale(Mat4(1), scale);
}

}  // namespace

RenderFrame FrameBuilder::Build(const Engine& engine, const StaticBatch& batch) {
  RenderFrame frame;
  // The lighting is filled in before the early return, so a frame without cameras still carries
  // it.
  frame.lighting = SceneLighting::Current(engine);
  const std::vector<Camera*> cameras = Camera::AllActive(engine);
  if (cameras.empty()) return frame;

  std::vector<MeshRenderer*> meshes;
  std::vector<SpriteRenderer*> sprites;
  for (Renderer* r : engine.FindObjectsOfType<Renderer>()) {
    if (auto* m = dynamic_cast<MeshRenderer*>(r)) {
      meshes.push_back(m);
    } else if (auto* s = dynamic_cast<SpriteRenderer*>(r)) {
      sprites.push_back(s);
    }
  }

  for (Camera* camera : cameras) {
    CameraView view;
    view.view = camera->viewMatrix();
    view.projection = camera->projectionMatrix();
    view.position = camera->transform().position();
    view.clear = camera->clearFlags;
    view.background = camera->backgroundColor;
    view.viewport = camera->viewportRect;
    const Frustum frustum(view.projection * view.view);

    for (size_t g = 0; g < batch.groups().size(); ++g) {
      if (!frustum.Intersects(batch.groups()[g].bounds)) {
        ++frame.culled;
        continue;
      }
      const Bounds& bounds = batch.groups()[g].bounds;
      // The distance is to the nearest point of the box, which is 0 when the camera is inside it,
      // and the size is half the box's diagonal.
      BatchDraw draw{g, batch.CurrentRanges(g), bounds.Distance(view.position),
                     glm::length(bounds.extents)};
      // A visible group with no ranges left to draw is dropped without counting as culled.
      if (!draw.ranges.empty()) view.batches.push_back(std::move(draw));
    }
    for (MeshRenderer* m : meshes) {
      if (!m->isActiveAndEnabled()) continue;
      // Drawing such a mesh here as well would put it on screen twice.
      if (batch.DrawsFromBatch(m)) continue;  // unless it changed since the build
      const Bounds bounds = m->worldBounds();
      if (!frustum.Intersects(bounds)) {
        ++frame.culled;
        continue;
      }
      // The distance to the centre serves the far-to-near order of transparent meshes; opaque ones
      // replace it below with the distance to the box.
      MeshDraw draw{m->meshData(), m->sharedMaterial(), m->transform().localToWorld(),
                    glm::distance(view.position, bounds.center)};
      if (draw.material->transparent) {
        view.transparentMeshes.push_back(std::move(draw));
      } else {
        draw.distance = bounds.Distance(view.position);
        draw.size = glm::length(bounds.extents);
        view.opaque.push_back(std::move(draw));
      }
    }
    for (SpriteRenderer* s : sprites) {
      // Sprites with no picture or no opacity are skipped before the frustum test and so do not
      // count as culled.
      if (!s->isActiveAndEnabled() || !s->sprite.asset || s->color.a <= 0) continue;
      if (!frustum.Intersects(s->worldBounds())) {
        ++frame.culled;
        continue;
      }
      view.sprites.push_back({s->sprite.asset, s->color, SpriteMatrix(*s, view, *camera),
                              glm::distance(view.position, s->transform().position())});
    }
    // DrawsBefore decides the order for both batches and opaque meshes; entries it ranks equal
    // keep the order they were gathered in.
    auto nearFirst = [](const auto& a, const auto& b) { return DrawsBefore(a, b); };
    std::stable_sort(view.batches.begin(), view.batches.end(), nearFirst);
    std::stable_sort(view.opaque.begin(), view.opaque.end(), nearFirst);
    // Blending needs what lies behind to be drawn first, so the farthest entry leads. Transparent
    // meshes and sprites are sorted as separate lists, not against each other.
    auto farFirst = [](const auto& a, const auto& b) { return a.distance > b.distance; };
    std::stable_sort(view.transparentMeshes.begin(), view.transparentMeshes.end(), farFirst);
    std::stable_sort(view.sprites.begin(), view.sprites.end(), farFirst);
    frame.views.push_back(std::move(view));
  }
  return frame;
}

}  // namespace sn
