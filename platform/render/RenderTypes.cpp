/*
 * Registers the renderer's component classes, together with the Renderer base they build on, in
 * the type registry it is given, so that scene files can name them.
 */
#include "platform/render/RenderTypes.h"

#include "platform/render/AmbientLightOverride.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/TypeRegistry.h"

namespace sn {

void RegisterRenderTypes(TypeRegistry& types) {
  types.Register<Renderer>();
  types.Register<Camera>();
  types.Register<MeshRenderer>();
  types.Register<SpriteRenderer>();
  types.Register<Animator>();
  types.Register<AmbientLightOverride>();
}

}  // namespace sn
