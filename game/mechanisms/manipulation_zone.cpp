#include "game/mechanisms/manipulation_zone.h"

#include "engine/core/game_object.h"

namespace cr {

void ManipulationZone::OnTriggerEnter(Collider2D& /*other*/) {
  if (targetObject && targetObject->activeSelf()) targetObject->SetActive(false);
}

void ManipulationZone::OnTriggerExit(Collider2D& /*other*/) {
  if (targetObject && !targetObject->activeSelf()) targetObject->SetActive(true);
}

}  // namespace cr
