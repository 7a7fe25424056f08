#pragma once
// Registers the interaction components (abilities, interfaces, searcher, updater) with a scene
// type registry.

namespace sn {

class TypeRegistry;

void RegisterInteractionTypes(TypeRegistry& types);

}  // namespace sn
