/*
 * Translates between layer names and numbers through the name table of the engine's physics world.
 */
#include "platform/physics/LayerMask.h"

#include "platform/physics/LayerNames.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"

namespace sn {

namespace {

const LayerNames& NamesOf(const Engine& engine) {
  // Static, so that the returned reference outlives the call.
  static const LayerNames builtIn;
  const PhysicsWorld* world = engine.GetService<PhysicsWorld>();
  return world ? world->layers() : builtIn;
}

}  // namespace

int LayerMask::NameToLayer(const Engine& engine, std::string_view name) {
  return NamesOf(engine).NameToLayer(name);
}

std::string LayerMask::LayerToName(const Engine& engine, int layer) {
  return NamesOf(engine).LayerToName(layer);
}

LayerMask LayerMask::GetMask(const Engine& engine, std::initializer_list<std::string_view> names) {
  const LayerNames& table = NamesOf(engine);
  LayerMask mask;
  // An unknown name gives -1, which Of turns into an empty mask. "Default" and "UI" give 1 | 32 =
  // 33.
  for (std::string_view name : names)
    mask = mask | Of(table.NameToLayer(name));
  return mask;
}

}  // namespace sn
