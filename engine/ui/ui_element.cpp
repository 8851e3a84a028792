/*
 * Registers the fields that place a UI rectangle with the type registry.
 */
#include "engine/ui/ui_element.h"

#include "engine/core/type_registry.h"
namespace cr {

void UiElement::Bind(TypeBuilder<UiElement>& type) {
  CR_FIELDS(type, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, aspectRatio);
}

}  // namespace cr
