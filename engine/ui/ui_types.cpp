/*
 * Fills a type registry with the interface's two enums and six component types.
 */
#include "engine/ui/ui_types.h"

#include "engine/core/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace cr {

void RegisterUiTypes(TypeRegistry& registry) {
  CR_ENUM(registry, CanvasRenderMode, ScreenSpaceOverlay, WorldSpace);
  // Listed row by row, three columns to a row, the order in which the text renderer splits an
  // alignment by 3.
  CR_ENUM(registry, TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
          LowerCenter, LowerRight);
  registry.Add<Canvas>();
  registry.Add<UiElement>();
  registry.Add<Image>();
  registry.Add<Text>();
  registry.Add<Button>();
  registry.Add<EventSystem>();
}

}  // namespace cr
