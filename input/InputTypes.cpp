/*
 * Registers the virtual input components with the type registry the caller supplies. It creates no
 * component and no InputManager itself, and ButtonReader is absent from the list because it is a
 * plain helper, not a Component.
 */
#include "input/InputTypes.h"

#include "input/AxisController.h"
#include "input/AxisControllerScrollbar.h"
#include "input/AxisControllerUIButton.h"
#include "input/InputManager.h"
#include "input/Joystick.h"
#include "input/Joystick2.h"
#include "input/SwipeInput.h"
#include "input/SwipeLook.h"
#include "input/UIButton.h"

namespace sn {

void RegisterInputTypes(TypeRegistry& types) {
  types.Register<InputManager>();
  types.Register<Joystick2>();
  types.Register<Joystick>();
  types.Register<SwipeLook>();
  types.Register<SwipeInput>();
  types.Register<UIButton>();
  types.Register<AxisControllerUIButton>();
  types.Register<AxisController>();
  types.Register<AxisControllerScrollbar>();
}

}  // namespace sn
