/*
 * Carries a cookie from the first touch to its disappearance. A trigger entry only asks the game
 * manager, which may ignore it; when it accepts, it calls CollectionComplete with the vehicle, and
 * that sets the target the per-frame flight waits for. The end of the animation then switches the
 * cookie object off.
 */
#include "game/level/collectible.h"

#include <stdexcept>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/math/smooth_damp.h"
#include "game/level/collectible_hero_trigger.h"
#include "game/level/game_manager.h"
#include "game/level/level_lookups.h"

namespace cr {
namespace {

constexpr float kFlightSmoothTime = 0.2f;

}  // namespace

void Collectible::OnStart() {
  currentManager = FindLevelGameManager();
  lookTrigger = gameObject().GetComponentInChildren<CollectibleHeroTrigger>();
  if (!currentManager) throw std::runtime_error("Game Manager required");
  if (lookTrigger) lookTrigger->SetGameManager(*currentManager);
}

void Collectible::OnUpdate() {
  const Transform* target = targetTransform.Get();
  if (!target) return;
  // The holder flies, so the cookie's own animation keeps its local pose.
  Transform& holder = transform().parent() ? *transform().parent() : transform();
  // smoothVelocity carries the speed from frame to frame, and the target is read afresh, so the
  // cookie chases a moving vehicle.
  holder.SetPosition(
      SmoothDamp(holder.position(), target->position(), smoothVelocity, kFlightSmoothTime, Time::deltaTime()));
}

void Collectible::OnTriggerEnter(Collider2D& /*other*/) {
  // isCollected is set by CollectionComplete, not here, so an entry the manager ignores leaves the
  // cookie collectable.
  if (!isCollected && currentManager) currentManager->HitCollectible(*this);
}

void Collectible::CollectionComplete(Transform& vehicle) {
  isCollected = true;
  targetTransform = &vehicle;
  if (lookTrigger) lookTrigger->gameObject().SetActive(false);
  if (animator) animator->SetTrigger("Collected");
}

void Collectible::CollectedAnimationComplete() { gameObject().SetActive(false); }

void Collectible::Bind(TypeBuilder<Collectible>& type) {
  CR_FIELDS(type, animator);
  CR_METHODS(type, CollectedAnimationComplete);
}

}  // namespace cr
