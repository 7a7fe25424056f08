/*
 * Gathers the screen components in one function that hands each type to the registry it is given.
 * The registry belongs to the caller, and nothing is kept here.
 */
#include "screens/ScreenTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "screens/BackButtonScript.h"
#include "screens/DevelopmentMenuEntry.h"
#include "screens/ExitButtonScript.h"
#include "screens/GameOver.h"
#include "screens/GameOverScript.h"
#include "screens/HowToPlayScript.h"
#include "screens/MouseSliderScript.h"
#include "screens/StartButton.h"
#include "screens/StartScene.h"
#include "screens/WarningScreenScript.h"
#include "screens/YouWonScript.h"
// Panels, the options screen and captions.
#include "screens/ButtonClickShowAds.h"
#include "screens/ButtonPressCounter.h"
#include "screens/CanvasSwitcher.h"
#include "screens/Captions.h"
#include "screens/CaptionsToggle.h"
#include "screens/LoadingPanel.h"
#include "screens/MasterVolumeSlider.h"
#include "screens/ObjectSwitcher.h"
#include "screens/SwitchController.h"
#include "screens/SwitchPanel.h"

namespace sn {

// A new screen component needs its header included above and its own Register line here.
// MasterVolume has no line because it is a plain class of static functions, not a Component; its
// slider is registered instead.
void RegisterScreenTypes(TypeRegistry& types) {
  types.Register<BackButtonScript>();
  types.Register<DevelopmentMenuEntry>();
  types.Register<ExitButtonScript>();
  types.Register<HowToPlayScript>();
  types.Register<StartButton>();
  types.Register<GameOver>();
  types.Register<GameOverScript>();
  types.Register<MouseSliderScript>();
  types.Register<StartScene>();
  types.Register<WarningScreenScript>();
  types.Register<YouWonScript>();
  // From here on the lines follow the second group of includes, in the same order, which makes a
  // forgotten type easy to spot.
  types.Register<ButtonClickShowAds>();
  types.Register<ButtonPressCounter>();
  types.Register<CanvasSwitcher>();
  types.Register<Captions>();
  types.Register<CaptionsToggle>();
  types.Register<LoadingPanel>();
  types.Register<MasterVolumeSlider>();
  types.Register<ObjectSwitcher>();
  types.Register<SwitchController>();
  types.Register<SwitchPanel>();
}

}  // namespace sn
