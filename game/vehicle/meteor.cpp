/*
 * Runs a meteor through its states, one step per update: `AttackPoint` fixes the goal and step,
 * the dive closes in on that goal, and the rebound fades the sprite until `Recycle` makes it idle
 * again. Both dive and rebound measure their progress from `attackPoint`, so it has to stay
 * unchanged until the rebound is over. Steps are not scaled by elapsed time, so the real speed
 * follows the frame rate.
 */
#include "game/vehicle/meteor.h"

#include <glm/geometric.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/math/move_towards.h"
#include "engine/math/quaternions.h"
#include "engine/render/sprite_renderer.h"

namespace cr {
namespace {

/// How far ahead of the target the meteor aims.
constexpr Vec3 kAimAhead{5, 0, 0};
/// Within this of the attack point the dive has hit.
constexpr float kHitDistance = 0.1f;
/// The rebound heads back and up from the attack point, and is over this far from it.
constexpr Vec3 kReboundOffset{-5, 5, 0};
constexpr float kReboundDistance = 5;

}  // namespace

void Meteor::OnCreate() {
  state = MeteorState::Idle;
  currentRenderer = GetComponent<SpriteRenderer>();
}

void Meteor::OnUpdate() {
  switch (state) {
    case MeteorState::Idle:
      UpdateIdleState();
      break;
    case MeteorState::Attacking:
      UpdateAttackingState();
      break;
    case MeteorState::HasHit:
      UpdateHasHitState();
      break;
    case MeteorState::PostAttacking:
      UpdatePostAttackingState();
      break;
    case MeteorState::HasFinished:
      UpdateHasFinishedState();
      break;
  }
}

void Meteor::AttackPoint(Transform& aTransform, float aMaxDelta) {
  state = MeteorState::Attacking;
  attackTarget = &aTransform;
  // Fixed at launch: a target that moves on is missed.
  attackPoint = aTransform.position() + kAimAhead;
  maxDelta = aMaxDelta;
  if (diveSound) diveSound->Play();
}

void Meteor::Recycle() {
  state = MeteorState::Idle;
  // Local zero is the parent's origin, so moving the parent moves the launch point.
  transform().SetLocalPosition({0, 0, 0});
  SetAlpha(1);
  attackTarget.Reset();
  maxDelta = 0;
  attackPoint = {0, 0, 0};
}

void Meteor::AttackPointFromEditor() {
  // `Recycle` empties the target, after which this does nothing; during a dive it aims afresh from
  // where the meteor is now.
  if (attackTarget) AttackPoint(*attackTarget, maxDelta);
}

float Meteor::DistanceToAttackPoint() const {
  const Vec3 here = transform().position();
  return glm::distance(Vec2(here.x, here.y), Vec2(attackPoint.x, attackPoint.y));
}

void Meteor::StepTowards(Vec3 goal, float step, float spinDegrees) {
  const Vec3 here = transform().position();
  const Vec2 next = MoveTowards(Vec2(here.x, here.y), Vec2(goal.x, goal.y), step);
  transform().SetPosition({next.x, next.y, 0});
  transform().SetRotation(AngleAxis(spinDegrees, {0, 0, 1}) * transform().rotation());
}

void Meteor::UpdateAttackingState() {
  // Tested before moving, so the update that lands on the point still counts as attacking and the
  // hit comes one update later.
  if (DistanceToAttackPoint() < kHitDistance) {
    state = MeteorState::HasHit;
    if (hitSound) hitSound->Play();
    return;
  }
  StepTowards(attackPoint, maxDelta, 2 * maxDelta);
}

void Meteor::UpdatePostAttackingState() {
  const float distance = DistanceToAttackPoint();
  if (distance >= kReboundDistance) {
    state = MeteorState::HasFinished;
    return;
  }
  // Opacity falls with distance, not time: 2 units out it is 1 - 2/5 = 0.6.
  SetAlpha(1 - distance / kReboundDistance);
  // The goal lies about 7.07 units from the attack point, beyond the finishing distance of 5, so
  // the meteor never stops short of finishing. It leaves at half the dive's step, spinning the
  // other way.
  StepTowards(attackPoint + kReboundOffset, 0.5f * maxDelta, -2 * maxDelta);
}

void Meteor::UpdateHasFinishedState() {
  state = MeteorState::Idle;
  Recycle();
}

void Meteor::SetAlpha(float alpha) {
  if (currentRenderer) currentRenderer->color.a = alpha;
}

void Meteor::Bind(TypeBuilder<Meteor>& type) {
  CR_FIELDS(type, diveSound, hitSound);
  CR_METHODS(type, Recycle, AttackPointFromEditor);
}

}  // namespace cr
