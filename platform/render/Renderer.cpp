/*
 * Decides whether a renderer can be seen by testing its world-space box against camera frusta.
 */
#include "platform/render/Renderer.h"

#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"

namespace sn {

Bounds Renderer::worldBounds() const {
  return localBounds().Transformed(transform().localToWorld());
}

bool Renderer::IsVisibleFrom(const Camera& camera) const {
  if (!isActiveAndEnabled() || !camera.isActiveAndEnabled()) return false;
  return camera.frustum().Intersects(worldBounds());
}

bool Renderer::isVisible() const {
  if (!isActiveAndEnabled()) return false;
  // Computed once and reused for each camera; the first frustum it touches ends the search.
  const Bounds bounds = worldBounds();
  for (Camera* camera : Camera::AllActive(engine())) {
    if (camera->frustum().Intersects(bounds)) return true;
  }
  return false;
}

}  // namespace sn
