#pragma once
#include "engine/physics/joint_2d.h"

namespace cr {

/// A wheel's suspension: a spring along `angle` (degrees in this body's frame; 90 is straight up),
/// with its frequency (Hz; 0 leaves the wheel free along the axis) and damping ratio.
struct JointSuspension2D {
  CR_STRUCT(JointSuspension2D);

  float dampingRatio = 0.7f;
  float frequency = 2.0f;
  float angle = 90.0f;
};

/// Holds `connectedBody` (the wheel) to this body (the chassis) on a sprung axis; the motor turns
/// the wheel relative to this body (degrees/s; negative turns clockwise).
class WheelJoint2D : public Joint2D {
 public:
  CR_COMPONENT(WheelJoint2D, Joint2D);

  // Scene fields.
  JointSuspension2D suspension;

  /// Sets the suspension; a new angle remakes the joint before the next step.
  void SetSuspension(JointSuspension2D settings);
  /// The wheel's turning speed relative to this body, degrees/s.
  float jointSpeed() const;
  /// How far the wheel sits along the suspension axis, metres.
  float jointTranslation() const;

 protected:
  b2Joint* Create(b2World& world, b2Body& own, b2Body& other, Vec2 ownAnchor, Vec2 otherAnchor) const override;
  void Apply() override;
  float AxisAngle() const override { return suspension.angle; }
};

}  // namespace cr
