/*
 * Adds the UI toolkit's component classes to a registry that the caller passes in, with one
 * templated call per class.
 */
#include "platform/ui/UiTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiDropdown.h"
#include "platform/ui/UiDropdownItem.h"
#include "platform/ui/UiEventTrigger.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiScrollbar.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"

namespace sn {

// A new UI component needs both its include above and a Register line here; the registry is filled
// in place.
void RegisterUiTypes(TypeRegistry& types) {
  types.Register<Canvas>();
  types.Register<UiRect>();
  types.Register<UiImage>();
  types.Register<UiText>();
  types.Register<UiButton>();
  types.Register<UiSlider>();
  types.Register<UiScrollbar>();
  types.Register<UiInputField>();
  types.Register<UiDropdown>();
  types.Register<UiDropdownItem>();
  types.Register<UiEventTrigger>();
}

}  // namespace sn
