#pragma once
#include "engine/physics/joint_2d.h"

namespace cr {

/// Lets this body turn about the anchor relative to the connected body (or the world). Angles are
/// degrees counter-clockwise from the pose the joint was made in; the motor is degrees/s.
class HingeJoint2D : public Joint2D {
 public:
  CR_COMPONENT(HingeJoint2D, Joint2D);

  // Scene fields.
  bool useLimits = false;
  float lowerAngle = 0.0f;
  float upperAngle = 0.0f;

  void SetUseLimits(bool on);
  void SetLimits(float lowerDegrees, float upperDegrees);
  float jointAngle() const;
  /// Degrees/s.
  float jointSpeed() const;

 protected:
  b2Joint* Create(b2World& world, b2Body& own, b2Body& other, Vec2 ownAnchor, Vec2 otherAnchor) const override;
  void Apply() override;
};

}  // namespace cr
