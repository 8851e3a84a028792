/*
 * Makes the canvas's scene fields known to the type registry.
 */
#include "engine/ui/canvas.h"

#include "engine/core/type_registry.h"
namespace cr {

void Canvas::Bind(TypeBuilder<Canvas>& type) {
  CR_FIELDS(type, renderMode, sortingOrder, referenceResolution, matchWidthOrHeight);
}

}  // namespace cr
