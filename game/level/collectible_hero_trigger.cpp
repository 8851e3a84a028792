/*
 * Reports the hero's entry and exit to the game manager, passing the zone's own transform as the
 * point to look at.
 */
#include "game/level/collectible_hero_trigger.h"

#include "engine/core/type_registry.h"
#include "game/level/game_manager.h"
#include "game/level/level_lookups.h"

namespace cr {

void CollectibleHeroTrigger::OnTriggerEnter(Collider2D& other) {
  // Entries before SetGameManager has been called are ignored.
  if (currentManager && IsOnHeroLayer(other)) currentManager->HeroIsNearbyCollectible(transform());
}

void CollectibleHeroTrigger::OnTriggerExit(Collider2D& other) {
  if (currentManager && IsOnHeroLayer(other)) currentManager->HeroExitedCollectibleZone();
}

void CollectibleHeroTrigger::Bind(TypeBuilder<CollectibleHeroTrigger>& /*type*/) {}

}  // namespace cr
