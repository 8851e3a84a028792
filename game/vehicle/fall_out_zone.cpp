#include "game/vehicle/fall_out_zone.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider_2d.h"
#include "game/level/game_manager.h"

namespace cr {

void FallOutZone::OnTriggerEnter(Collider2D& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  // The same end as the hero touching the ground: the ragdoll, then the results.
  if (auto* manager = Runtime::Current().FindObjectOfType<GameManager>()) manager->HeroHitTrack();
}

void FallOutZone::Bind(TypeBuilder<FallOutZone>& /*type*/) {}

}  // namespace cr
