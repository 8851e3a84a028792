/*
 * Fills an event record from the sending object and its value, and binds both fields by name.
 */
#include "game/mechanisms/interactable_object_meta_data.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"

namespace cr {

void InteractableObjectMetaData::Init(GameObject& aSender, int aValue) {
  value = aValue;
  // Refers to the sender's own object; no copy of it is made.
  sender.Reset(&aSender);
}

void InteractableObjectMetaData::Bind(StructBuilder<InteractableObjectMetaData>& type) {
  CR_FIELDS(type, value, sender);
}

}  // namespace cr
