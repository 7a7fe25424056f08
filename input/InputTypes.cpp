#include "input/InputTypes.h"

#include "input/InputManager.h"

namespace sn {

void RegisterInputTypes(TypeRegistry& types) {
  types.Register<InputManager>();
}

}  // namespace sn
