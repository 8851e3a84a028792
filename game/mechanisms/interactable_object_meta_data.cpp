#include "game/mechanisms/interactable_object_meta_data.h"

#include "engine/core/game_object.h"

namespace cr {

void InteractableObjectMetaData::Init(GameObject& aSender, int aValue) {
  value = aValue;
  sender.Reset(&aSender);
}

}  // namespace cr
