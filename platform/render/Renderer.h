#pragma once
// Renderer: the base of every component that draws something in the world (MeshRenderer,
// SpriteRenderer). Its enable switch shows and hides it; its bounds decide what a camera sees.
//
// Visibility is pure math on transforms and camera settings, so it answers the same in headless
// runs as in a window: a renderer is visible from a camera when the renderer is enabled on an
// active object, the camera is enabled on an active object, and the renderer's world bounds
// touch the camera's view frustum.

#include "platform/render/Bounds.h"
#include "platform/scene/Component.h"

namespace sn {

class Camera;

class Renderer : public Component {
  SN_COMPONENT(Renderer, Component)

 public:
  /// The box around what it draws, in its object's space.
  virtual Bounds localBounds() const = 0;
  /// The box around what it draws, in world space.
  virtual Bounds worldBounds() const;

  /// Seen by this camera (see above).
  bool IsVisibleFrom(const Camera& camera) const;
  /// Seen by any active camera of the loaded scenes.
  bool isVisible() const;
};

}  // namespace sn
