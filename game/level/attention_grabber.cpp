/*
 * Looks up the level's game manager at start and then reports to it when the hero enters or leaves
 * the zone.
 */
#include "game/level/attention_grabber.h"

#include <stdexcept>

#include "engine/core/type_registry.h"
#include "game/level/game_manager.h"
#include "game/level/level_lookups.h"

namespace cr {

void AttentionGrabber::OnStart() {
  currentManager = FindLevelGameManager();
  if (!currentManager) throw std::runtime_error("Game Manager required");
}

void AttentionGrabber::OnTriggerEnter(Collider2D& other) {
  // Other colliders are ignored; the zone hands over its own transform as the thing to look at.
  if (currentManager && IsOnHeroLayer(other)) currentManager->HeroIsNearbyCollectible(transform());
}

void AttentionGrabber::OnTriggerExit(Collider2D& other) {
  if (currentManager && IsOnHeroLayer(other)) currentManager->HeroExitedCollectibleZone();
}

void AttentionGrabber::Bind(TypeBuilder<AttentionGrabber>& /*type*/) {}

}  // namespace cr
