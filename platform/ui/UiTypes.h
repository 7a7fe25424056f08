#pragma once
// Registration of the UI toolkit's component classes, so scene files can name them.

namespace sn {

class TypeRegistry;

/// Registers Canvas, UiRect, UiImage, UiText, UiButton, UiSlider, UiScrollbar, UiInputField,
/// UiDropdown, UiDropdownItem and UiEventTrigger.
void RegisterUiTypes(TypeRegistry& types);

}  // namespace sn
