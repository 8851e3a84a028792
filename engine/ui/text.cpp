/*
 * Registers a label's fields, its font as an asset field, and SetText for scripts and scenes.
 */
#include "engine/ui/text.h"

#include "engine/core/type_registry.h"
namespace cr {

void Text::Bind(TypeBuilder<Text>& type) {
  CR_FIELDS(type, text, fontSize, minFontSize, wrap, bold, color, alignment);
  CR_ASSET_FIELDS(type, Font, font);
  CR_METHODS(type, SetText);
}

}  // namespace cr
