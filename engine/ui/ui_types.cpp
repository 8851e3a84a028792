#include "engine/ui/ui_types.h"

#include "engine/core/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace cr {

void RegisterUiTypes(TypeRegistry& registry) {
  registry.RegisterEnum<CanvasRenderMode>({"ScreenSpaceOverlay", "WorldSpace"});
  registry.RegisterEnum<TextAnchor>({"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                     "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"});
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
      .Field("raycastTarget", &Image::raycastTarget)
      .Field("border", &Image::border)
      .Method("SetAlpha", &Image::SetAlpha);
  registry.Register<Text, UiElement>("Text")
      .Field("text", &Text::text)
      .Field("font", &Text::font)
      .Field("fontSize", &Text::fontSize)
      .Field("bold", &Text::bold)
      .Field("color", &Text::color)
      .Field("alignment", &Text::alignment)
      .Method("SetText", &Text::SetText);
  registry.Register<Button, UiElement>("Button")
      .Field("interactable", &Button::interactable)
      .Field("targetGraphic", &Button::targetGraphic)
      .Field("normalColor", &Button::normalColor)
      .Field("pressedColor", &Button::pressedColor)
      .Field("selectedColor", &Button::selectedColor)
      .Field("disabledColor", &Button::disabledColor)
      .Field("onPress", &Button::onPress)
      .Field("onRelease", &Button::onRelease)
      .Field("onClick", &Button::onClick)
      .Field("onSelect", &Button::onSelect)
      .Method("SetInteractable", &Button::SetInteractable)
      .Method("Select", &Button::Select)
      .Method("Click", &Button::Click);
  registry.Register<EventSystem>("EventSystem")
      .Field("firstSelected", &EventSystem::firstSelected)
      .Field("sendNavigationEvents", &EventSystem::sendNavigationEvents);
}

}  // namespace cr
