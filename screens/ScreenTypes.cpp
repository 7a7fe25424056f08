#include "screens/ScreenTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "screens/BackButtonScript.h"
#include "screens/ExitButtonScript.h"
#include "screens/HowToPlayScript.h"
#include "screens/StartButton.h"
#include "screens/YouWonScript.h"

namespace sn {

void RegisterScreenTypes(TypeRegistry& types) {
  types.Register<BackButtonScript>();
  types.Register<ExitButtonScript>();
  types.Register<HowToPlayScript>();
  types.Register<StartButton>();
  types.Register<YouWonScript>();
}

}  // namespace sn
