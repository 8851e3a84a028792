/*
 * Switches the target object off on entry and on again on exit; the activeSelf tests skip calls
 * that would change nothing, and an unset target is ignored.
 */
#include "game/mechanisms/manipulation_zone.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"

namespace cr {

void ManipulationZone::OnTriggerEnter(Collider2D& /*other*/) {
  if (targetObject && targetObject->activeSelf()) targetObject->SetActive(false);
}

void ManipulationZone::OnTriggerExit(Collider2D& /*other*/) {
  if (targetObject && !targetObject->activeSelf()) targetObject->SetActive(true);
}

void ManipulationZone::Bind(TypeBuilder<ManipulationZone>& type) { CR_FIELDS(type, targetObject); }

}  // namespace cr
