/*
 * Passes a meteor's hit on to the vehicle by changing its bodies' velocities directly. `struck_`
 * limits this to one kick per dive: the trigger sets it and the update clears it once the meteor
 * is idle.
 */
#include "game/vehicle/meteor_impact.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/vehicle/meteor.h"
#include "game/vehicle/vehicle_physics.h"

namespace cr {

void MeteorImpact::OnCreate() { meteor_ = GetComponent<Meteor>(); }

void MeteorImpact::OnUpdate() {
  if (meteor_ && meteor_->isIdle()) struck_ = false;
}

void MeteorImpact::OnTriggerEnter(Collider2D& other) {
  if (struck_ || !meteor_ || meteor_->isIdle() || !other.gameObject().CompareTag("Player")) return;
  VehiclePhysics* vehicle = other.gameObject().GetComponentInParent<VehiclePhysics>();
  // A frozen rover (paused, in an elevator, being recovered) is out of play.
  if (!vehicle || !vehicle->isActiveAndEnabled() || vehicle->IsPaused()) return;
  // Set only after the checks above, so touching a paused vehicle does not use up the dive's one
  // hit.
  struck_ = true;
  const std::vector<ObjectRef<Rigidbody2D>> bodies = vehicle->GetAllBodies();
  for (const ObjectRef<Rigidbody2D>& body : bodies)
    if (body) body->SetVelocity(body->velocity() + push);
  // Only the first body gets the spin, so this depends on the order of `GetAllBodies`.
  if (!bodies.empty() && bodies.front()) bodies.front()->SetAngularVelocity(bodies.front()->angularVelocity() + spin);
}

void MeteorImpact::Bind(TypeBuilder<MeteorImpact>& type) { CR_FIELDS(type, push, spin); }

}  // namespace cr
