#pragma once
#include "engine/core/component.h"
#include "engine/math/types.h"

namespace cr {

/// The dropped hero's jointed body. It sits on the ragdoll object, whose rigid body is the torso;
/// head, arms and legs below it have bodies of their own, hinged to it. The throw moves the whole
/// body as one; air drag growing with the square of the speed then cuts the hard throw of a crash
/// short, so that the hero tumbles and lands near where he left the vehicle, and still falls at a
/// natural pace once slow.
class HeroRagdoll : public Component {
 public:
  CR_COMPONENT(HeroRagdoll, Component);

  // Scene fields.
  /// Deceleration per squared speed (1/m): each part loses airDrag × speed² per second of speed.
  float airDrag = 0.4f;
  /// The fastest the thrown body flies (m/s) and turns (degrees/s): faster, a step moves or turns
  /// it so far that the hinges open up when it hits the ground.
  float maxSpeed = 15.0f;
  float maxSpin = 720.0f;

  /// Throws the body of this object and every rigid body below it as one rigid whole: they move
  /// with `velocity` and turn with `angularVelocity` (degrees/s) about the torso's centre, then the
  /// impulses act on the whole, the linear one through its centre of mass. The whole's speed and
  /// spin are held to `maxSpeed` and `maxSpin`.
  void Throw(Vec2 velocity, float angularVelocity, Vec2 impulse, float angularImpulse);

  void OnPhysicsStep() override;
};

}  // namespace cr
