/*
 * Finds the canvas a graphic belongs to and multiplies its colour by the state tint, so a white
 * tint leaves the colour unchanged.
 */
#include "platform/ui/UiGraphic.h"

#include "platform/ui/Canvas.h"

namespace sn {

void UiGraphic::Describe(TypeBuilder<UiGraphic>& t) {
  t.Field("color", &UiGraphic::color).Field("raycastTarget", &UiGraphic::raycastTarget);
}

Canvas* UiGraphic::canvas() const {
  return GetComponentInParent<Canvas>();
}

Color UiGraphic::drawColor() const {
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

}  // namespace sn
