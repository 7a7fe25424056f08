#include "app/GameTypes.h"

#include "platform/scene/TypeRegistry.h"

// Each game folder adds its include and its one call below.

namespace sn {

void RegisterGameTypes(TypeRegistry& /*types*/) {}

}  // namespace sn
