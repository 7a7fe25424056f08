#pragma once
// The component classes of the renderer, by name, for scene files: Camera, MeshRenderer,
// SpriteRenderer, Animator, AmbientLightOverride (and the abstract Renderer).

namespace sn {

class TypeRegistry;

void RegisterRenderTypes(TypeRegistry& types);

}  // namespace sn
