#pragma once
// The navigation component classes that scene files may name: NavMeshAgent, NavMeshObstacle
// and NavBox.

namespace sn {

class TypeRegistry;

void RegisterNavTypes(TypeRegistry& types);

}  // namespace sn
