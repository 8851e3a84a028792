#pragma once
#include "engine/core/component.h"
#include "engine/math/types.h"
#include "game/vehicle/meteor_state.h"

namespace cr {

class AudioSource;
class SpriteRenderer;

/// A pooled meteor: dives straight and spinning at a fixed point, then bounces back up and away
/// while fading out, and waits at its launch point again. Steps are per frame, not per second.
class Meteor : public Component {
 public:
  CR_COMPONENT(Meteor, Component);

  // Scene fields.
  /// Played at launch (the whoosh of the fall) and when the dive reaches its point.
  ObjectRef<AudioSource> diveSound;
  ObjectRef<AudioSource> hitSound;

  /// Idle, with its own sprite renderer found.
  void OnCreate() override;
  /// One frame of the current state.
  void OnUpdate() override;

  /// Launches at the point 5 units ahead of where `aTransform` is now, `aMaxDelta` units a frame.
  void AttackPoint(Transform& aTransform, float aMaxDelta);
  bool isIdle() const { return state == MeteorState::Idle; }
  /// Back to the launch point, idle and opaque; the rotation stays as it was.
  void Recycle();
  /// Launches again with the current target and step.
  void AttackPointFromEditor();

  void UpdateIdleState() {}
  void UpdateAttackingState();
  void UpdateHasHitState() { state = MeteorState::PostAttacking; }
  void UpdatePostAttackingState();
  void UpdateHasFinishedState();

  // Run-time state.
  MeteorState state = MeteorState::Idle;
  /// Kept for the editor's re-launch.
  ObjectRef<Transform> attackTarget;
  /// Where the dive goes, fixed at launch.
  Vec3 attackPoint{0, 0, 0};
  /// World units a frame while diving.
  float maxDelta = 0;
  ObjectRef<SpriteRenderer> currentRenderer;

 private:
  /// Distance in x and y to the attack point.
  float DistanceToAttackPoint() const;
  /// Moves in x and y towards `goal` by `step` (landing on it when nearer) at z 0, and spins.
  void StepTowards(Vec3 goal, float step, float spinDegrees);
  void SetAlpha(float alpha);
};

}  // namespace cr
