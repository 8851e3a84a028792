#include "engine/ui/ui_types.h"

#include "engine/core/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace cr {

void RegisterUiTypes(TypeRegistry& registry) {
  registry.RegisterEnum<CanvasRenderMode>({"ScreenSpaceOverlay", "WorldSpace"});
  registry.Register<Canvas>("Canvas")
      .Field("renderMode", &Canvas::renderMode)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  registry.Register<UiElement>("UiElement")
      .Field("anchorMin", &UiElement::anchorMin)
      .Field("anchorMax", &UiElement::anchorMax)
      .Field("pivot", &UiElement::pivot)
      .Field("anchoredPosition", &UiElement::anchoredPosition)
      .Field("sizeDelta", &UiElement::sizeDelta);
  registry.Register<Image, UiElement>("Image")
      .Field("sprite", &Image::sprite)
      .Field("color", &Image::color)
      .Field("fillCenter", &Image::fillCenter)
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("raycastTarget", &Image::raycastTarget);
}

}  // namespace cr
