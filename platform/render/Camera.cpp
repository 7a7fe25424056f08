/*
 * Turns a camera's fields and its object's transform into matrices, and maps points between screen
 * pixels and the world. Both mapping methods go through the same view-projection product and the
 * same viewport rectangle in pixels, so a change to one needs the inverse change in the other.
 * Results are not cached: every call reads the fields, the transform and the screen size again.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/input/DeviceInput.h"
#include "platform/render/RenderService.h"
#include "platform/scene/Engine.h"

namespace sn {

void Camera::Describe(TypeBuilder<Camera>& t) {
  t.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("depth", &Camera::depth)
      .Field("viewportRect", &Camera::viewportRect);
}

Camera* Camera::Main(const Engine& engine) {
  Camera* named = nullptr;
  for (Camera* c : engine.FindObjectsOfType<Camera>()) {
    // A tagged camera wins at once, even after a named one was seen; among several, the first
    // found is taken.
    if (c->gameObject().CompareTag("MainCamera")) return c;
    if (!named && c->gameObject().name() == "Main Camera") named = c;
  }
  return named;
}

std::vector<Camera*> Camera::AllActive(const Engine& engine) {
  std::vector<Camera*> cameras = engine.FindObjectsOfType<Camera>();
  // The sort is stable, so cameras of equal depth keep the order in which the engine listed them.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

Vec2 Camera::screenSize() const {
  Engine& e = engine();
  if (const RenderService* r = e.GetService<RenderService>()) return r->screenSize();
  if (const DeviceInput* input = e.GetService<DeviceInput>()) return input->screenSize();
  return {1280, 720};
}

float Camera::aspect() const {
  // A half-width viewport on a 1280x720 screen gives 640 / 720, about 0.89; an empty side falls
  // back to 16:9 instead of dividing by zero.
  const Vec2 s = screenSize() * Vec2(viewportRect.z, viewportRect.w);
  return s.y > 0 && s.x > 0 ? s.x / s.y : 16.0f / 9.0f;
}

Mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  // World to camera: undo the camera's rotation and position (scale is ignored).
  return glm::mat4_cast(glm::inverse(t.rotation())) * glm::translate(Mat4(1), -t.position());
}

Mat4 Camera::projectionMatrix() const {
  const float nearPlane = std::max(nearClipPlane, 1e-4f);
  // Equal planes would make the projection divide by zero, so near 0.3 with far 0.1 gives a far
  // plane of 0.3003.
  const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
  const float fov = std::clamp(fieldOfView, 1e-2f, 179.0f) * math::kDegToRad;
  // Left-handed: the camera looks along +Z, which maps to depth in [-1, 1].
  return glm::perspectiveLH_NO(fov, aspect(), nearPlane, farPlane);
}

CameraRay Camera::ScreenPointToRay(Vec2 p) const {
  const Vec2 size = screenSize();
  const Vec2 origin = Vec2(viewportRect.x, viewportRect.y) * size;
  const Vec2 extent = Vec2(viewportRect.z, viewportRect.w) * size;
  // On a full 1280x720 view, pixel (960, 360) becomes (0.5, 0). The one-pixel minimum avoids
  // dividing by an empty viewport.
  const Vec2 ndc = (p - origin) / glm::max(extent, Vec2(1)) * 2.0f - 1.0f;
  const Mat4 inv = glm::inverse(viewProjection());
  Vec4 nearPoint = inv * Vec4(ndc, -1, 1);
  Vec4 farPoint = inv * Vec4(ndc, 1, 1);
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  return {Vec3(nearPoint), math::Normalized(Vec3(farPoint - nearPoint))};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec4 clip = viewProjection() * Vec4(world, 1);
  const Vec3 local = Vec3(viewMatrix() * Vec4(world, 1));
  // A point in the camera's own plane has w near 0 and lands at the viewport's centre. Behind the
  // camera w is negative, which mirrors x and y, so callers must look at the sign of z.
  const Vec2 ndc = std::abs(clip.w) > 1e-8f ? Vec2(clip) / clip.w : Vec2(0);
  const Vec2 size = screenSize();
  const Vec2 origin = Vec2(viewportRect.x, viewportRect.y) * size;
  const Vec2 extent = Vec2(viewportRect.z, viewportRect.w) * size;
  const Vec2 pixel = origin + (ndc * 0.5f + 0.5f) * extent;
  return {pixel.x, pixel.y, local.z};
}

}  // namespace sn
