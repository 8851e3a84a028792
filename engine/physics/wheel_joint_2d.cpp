#include "engine/physics/wheel_joint_2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/core/type_registry.h"
#include "engine/physics/world_impl.h"

namespace cr {

void WheelJoint2D::SetSuspension(JointSuspension2D settings) {
  suspension = settings;
  ApplyNow();
}

float WheelJoint2D::jointSpeed() const {
  return joint_ ? glm::degrees(static_cast<const b2WheelJoint*>(joint_)->GetJointAngularSpeed()) : 0.0f;
}

float WheelJoint2D::jointTranslation() const {
  return joint_ ? static_cast<const b2WheelJoint*>(joint_)->GetJointTranslation() : 0.0f;
}

b2Joint* WheelJoint2D::Create(b2World& world, b2Body& own, b2Body& other, Vec2 ownAnchor, Vec2 otherAnchor) const {
  // The chassis is body A so that the axis turns with it and the motor drives the wheel against it.
  b2WheelJointDef def;
  def.bodyA = &own;
  def.bodyB = &other;
  def.localAnchorA = physics_detail::ToB2(ownAnchor);
  def.localAnchorB = physics_detail::ToB2(otherAnchor);
  const float axis = glm::radians(suspension.angle);
  def.localAxisA.Set(std::cos(axis), std::sin(axis));
  def.collideConnected = enableCollision;
  return world.CreateJoint(&def);
}

void WheelJoint2D::Apply() {
  auto* wheel = static_cast<b2WheelJoint*>(joint_);
  wheel->EnableMotor(useMotor);
  wheel->SetMotorSpeed(glm::radians(motor.motorSpeed));
  wheel->SetMaxMotorTorque(std::max(0.0f, motor.maxMotorTorque));
  // Box2D 2.4 takes stiffness and damping; they follow from the bodies' masses, so they are
  // worked out again whenever those may have changed.
  float stiffness = 0.0f;
  float damping = 0.0f;
  b2LinearStiffness(stiffness, damping, std::max(0.0f, suspension.frequency), std::max(0.0f, suspension.dampingRatio),
                    wheel->GetBodyA(), wheel->GetBodyB());
  wheel->SetStiffness(stiffness);
  wheel->SetDamping(damping);
}

void JointSuspension2D::Bind(StructBuilder<JointSuspension2D>& type) {
  CR_FIELDS(type, dampingRatio, frequency, angle);
}

void WheelJoint2D::Bind(TypeBuilder<WheelJoint2D>& type) { CR_FIELDS(type, suspension); }

}  // namespace cr
