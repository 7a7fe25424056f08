/*
 * Hands the navigation component classes to the type registry it is given, one Register call for
 * each class.
 */
#include "platform/nav/NavTypes.h"

#include "platform/nav/NavBox.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/scene/TypeRegistry.h"

namespace sn {

void RegisterNavTypes(TypeRegistry& types) {
  types.Register<NavMeshAgent>();
  types.Register<NavMeshObstacle>();
  types.Register<NavBox>();
}

}  // namespace sn
