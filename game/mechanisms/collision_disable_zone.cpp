/*
 * Switches listed boxes between solid and trigger as their objects enter and leave the zone, with
 * both callbacks sharing one lookup.
 */
#include "game/mechanisms/collision_disable_zone.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/physics/box_collider_2d.h"

namespace cr {

// Looks up the box through the object, not the collider that touched the zone, so another collider
// of the same object can switch it too. Null means there is nothing to change.
BoxCollider2D* CollisionDisableZone::ListedBoxOf(const Collider2D& other) const {
  BoxCollider2D* box = other.gameObject().GetComponent<BoxCollider2D>();
  if (!box) return nullptr;
  const bool listed = std::any_of(colliderTagets.begin(), colliderTagets.end(),
                                  [box](const ObjectRef<BoxCollider2D>& listedBox) { return listedBox == box; });
  return listed ? box : nullptr;
}

void CollisionDisableZone::OnTriggerEnter(Collider2D& other) {
  if (BoxCollider2D* box = ListedBoxOf(other)) box->SetTrigger(true);
}

void CollisionDisableZone::OnTriggerExit(Collider2D& other) {
  if (BoxCollider2D* box = ListedBoxOf(other)) box->SetTrigger(false);
}

void CollisionDisableZone::Bind(TypeBuilder<CollisionDisableZone>& type) { CR_FIELDS(type, colliderTagets); }

}  // namespace cr
