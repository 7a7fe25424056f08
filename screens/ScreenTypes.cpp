#include "screens/ScreenTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "screens/YouWonScript.h"

namespace sn {

void RegisterScreenTypes(TypeRegistry& types) {
  types.Register<YouWonScript>();
}

}  // namespace sn
