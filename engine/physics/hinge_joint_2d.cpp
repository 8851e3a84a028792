/*
 * Wraps a Box2D revolute joint, taking and giving degrees where Box2D works in radians. Create
 * fixes the bodies, anchors and zero angle; Apply pushes the motor and limit fields into the
 * joint, and the setters store their values before calling ApplyNow.
 */
#include "engine/physics/hinge_joint_2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <glm/trigonometric.hpp>

#include "engine/core/type_registry.h"
#include "engine/physics/world_impl.h"

namespace cr {

void HingeJoint2D::SetUseLimits(bool on) {
  useLimits = on;
  ApplyNow();
}

void HingeJoint2D::SetLimits(float lowerDegrees, float upperDegrees) {
  lowerAngle = lowerDegrees;
  upperAngle = upperDegrees;
  ApplyNow();
}

float HingeJoint2D::jointAngle() const {
  return joint_ ? glm::degrees(static_cast<const b2RevoluteJoint*>(joint_)->GetJointAngle()) : 0.0f;
}

float HingeJoint2D::jointSpeed() const {
  return joint_ ? glm::degrees(static_cast<const b2RevoluteJoint*>(joint_)->GetJointSpeed()) : 0.0f;
}

b2Joint* HingeJoint2D::Create(b2World& world, b2Body& own, b2Body& other, Vec2 ownAnchor, Vec2 otherAnchor) const {
  // The other body is A, so angles and the motor measure this body's turn against it.
  b2RevoluteJointDef def;
  def.bodyA = &other;
  def.bodyB = &own;
  def.localAnchorA = physics_detail::ToB2(otherAnchor);
  def.localAnchorB = physics_detail::ToB2(ownAnchor);
  // Makes the starting pose read as zero: with this body at 30° and the other at 10° the reference
  // is 20°, and 30 - 10 - 20 = 0.
  def.referenceAngle = own.GetAngle() - other.GetAngle();
  def.collideConnected = enableCollision;
  return world.CreateJoint(&def);
}

// Needs an existing joint, as joint_ is used unchecked.
void HingeJoint2D::Apply() {
  auto* hinge = static_cast<b2RevoluteJoint*>(joint_);
  hinge->EnableMotor(useMotor);
  hinge->SetMotorSpeed(glm::radians(motor.motorSpeed));
  hinge->SetMaxMotorTorque(std::max(0.0f, motor.maxMotorTorque));
  hinge->EnableLimit(useLimits);
  // Box2D asserts that lower is not above upper, so limits of 45 and -30 are passed as -30 to 45.
  hinge->SetLimits(glm::radians(std::min(lowerAngle, upperAngle)), glm::radians(std::max(lowerAngle, upperAngle)));
}

void HingeJoint2D::Bind(TypeBuilder<HingeJoint2D>& type) {
  CR_FIELDS(type, useLimits, lowerAngle, upperAngle);
  CR_METHODS(type, SetUseLimits);
}

}  // namespace cr
