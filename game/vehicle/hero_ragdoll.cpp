#include "game/vehicle/hero_ragdoll.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/physics/rigidbody_2d.h"

namespace cr {
namespace {

/// The velocity of point `at` of a body moving with `velocity` and turning with `spin` (radians/s)
/// about `centre`.
Vec2 PointVelocity(Vec2 velocity, float spin, Vec2 centre, Vec2 at) {
  const Vec2 arm = at - centre;
  return velocity + spin * Vec2{-arm.y, arm.x};
}

}  // namespace

void HeroRagdoll::Throw(Vec2 velocity, float angularVelocity, Vec2 impulse, float angularImpulse) {
  const std::vector<Rigidbody2D*> parts = gameObject().GetComponentsInChildren<Rigidbody2D>();
  if (parts.empty()) return;
  // Setting a velocity makes the bodies that do not exist yet, so their masses can be read.
  for (Rigidbody2D* part : parts) part->SetVelocity(velocity);
  float mass = 0;
  Vec2 weighted{0, 0};
  for (const Rigidbody2D* part : parts) {
    mass += part->currentMass();
    weighted += part->currentMass() * part->worldCenterOfMass();
  }
  if (mass <= 0) return;
  const Vec2 centre = weighted / mass;
  float inertia = 0;
  for (const Rigidbody2D* part : parts) {
    const Vec2 arm = part->worldCenterOfMass() - centre;
    inertia += part->inertia() + part->currentMass() * glm::dot(arm, arm);
  }

  const Vec2 torso = parts.front()->worldCenterOfMass();
  const float thrownSpin = glm::radians(angularVelocity);
  const float cap = glm::radians(std::max(maxSpin, 0.0f));
  const float kicked = thrownSpin + (inertia > 0 ? angularImpulse / inertia : 0.0f);
  const float spin = std::clamp(kicked, -cap, cap);
  Vec2 flight = velocity + impulse / mass;
  const float speed = glm::length(flight);
  if (speed > maxSpeed) flight *= std::max(maxSpeed, 0.0f) / speed;
  for (Rigidbody2D* part : parts) {
    const Vec2 at = part->worldCenterOfMass();
    // The thrown turn about the torso plus the impulse's turn about the whole's centre make one
    // rigid turn; holding the spin back takes from the second.
    const Vec2 turning =
        PointVelocity({0, 0}, thrownSpin, torso, at) + PointVelocity({0, 0}, spin - thrownSpin, centre, at);
    part->SetVelocity(flight + turning);
    part->SetAngularVelocity(glm::degrees(spin));
  }
}

void HeroRagdoll::OnPhysicsStep() {
  const float dt = Time::deltaTime();
  // Solved for the end of the step, so even the fastest throw slows smoothly instead of reversing.
  for (Rigidbody2D* part : gameObject().GetComponentsInChildren<Rigidbody2D>()) {
    const Vec2 velocity = part->velocity();
    part->SetVelocity(velocity / (1.0f + airDrag * glm::length(velocity) * dt));
  }
}

void HeroRagdoll::Bind(TypeBuilder<HeroRagdoll>& type) { CR_FIELDS(type, airDrag, maxSpeed, maxSpin); }

}  // namespace cr
