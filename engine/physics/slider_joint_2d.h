#pragma once
#include "engine/physics/joint_2d.h"

namespace cr {

/// Lets this body slide along a line fixed in the connected body (or the world), at `angle` degrees
/// in that frame, without turning. The motor speed is m/s and its `maxMotorTorque` a force (N);
/// positive moves towards the upper limit. Limits that close to less than 0.01 m pull the body to
/// translation 0 (Box2D), so anchor locked sliders where their locked point is 0.
class SliderJoint2D : public Joint2D {
 public:
  CR_COMPONENT(SliderJoint2D, Joint2D);

  // Scene fields.
  float angle = 0.0f;
  bool useLimits = false;
  float lowerTranslation = 0.0f;
  float upperTranslation = 0.0f;

  void SetUseLimits(bool on);
  void SetLimits(float lower, float upper);
  /// Inactive without limits; EqualLimits when they are within 2 × Box2D's linear slop (1 cm);
  /// LowerLimit / UpperLimit when the translation is within the slop (5 mm) of that limit.
  JointLimitState2D limitState() const;
  /// This body's offset along the axis from the connected anchor, metres.
  float jointTranslation() const;
  /// m/s along the axis.
  float jointSpeed() const;

 protected:
  b2Joint* Create(b2World& world, b2Body& own, b2Body& other, Vec2 ownAnchor, Vec2 otherAnchor) const override;
  void Apply() override;
  float AxisAngle() const override { return angle; }
};

}  // namespace cr
