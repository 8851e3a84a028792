/*
 * Drives a Box2D prismatic joint from the component's fields. The setters store their values and
 * call ApplyNow; Create takes only anchors, axis and angle, while motor and limits reach the joint
 * through Apply, which the world also runs on existing joints before each step. Without a live
 * joint the getters give 0 or Inactive.
 */
#include "engine/physics/slider_joint_2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/core/type_registry.h"
#include "engine/physics/world_impl.h"

namespace cr {

void SliderJoint2D::SetUseLimits(bool on) {
  useLimits = on;
  ApplyNow();
}

void SliderJoint2D::SetLimits(float lower, float upper) {
  lowerTranslation = lower;
  upperTranslation = upper;
  ApplyNow();
}

JointLimitState2D SliderJoint2D::limitState() const {
  // Box2D 2.4 has no getter for this; the tolerances are the ones its solver uses.
  if (!joint_ || !useLimits) return JointLimitState2D::Inactive;
  const float lower = std::min(lowerTranslation, upperTranslation);
  const float upper = std::max(lowerTranslation, upperTranslation);
  // Must come before the two tests below, which can both hold in a narrow gap: with limits 0 and
  // 0.008, a translation of 0.004 lies within 0.005 of each.
  if (upper - lower < 2.0f * b2_linearSlop) return JointLimitState2D::EqualLimits;
  const float translation = jointTranslation();
  if (translation <= lower + b2_linearSlop) return JointLimitState2D::LowerLimit;
  if (translation >= upper - b2_linearSlop) return JointLimitState2D::UpperLimit;
  return JointLimitState2D::Inactive;
}

float SliderJoint2D::jointTranslation() const {
  return joint_ ? static_cast<const b2PrismaticJoint*>(joint_)->GetJointTranslation() : 0.0f;
}

float SliderJoint2D::jointSpeed() const {
  return joint_ ? static_cast<const b2PrismaticJoint*>(joint_)->GetJointSpeed() : 0.0f;
}

b2Joint* SliderJoint2D::Create(b2World& world, b2Body& own, b2Body& other, Vec2 ownAnchor, Vec2 otherAnchor) const {
  // The other body is A: the line is fixed in it, and the translation is this body's way along it.
  b2PrismaticJointDef def;
  def.bodyA = &other;
  def.bodyB = &own;
  def.localAnchorA = physics_detail::ToB2(otherAnchor);
  def.localAnchorB = physics_detail::ToB2(ownAnchor);
  const float axis = glm::radians(angle);
  def.localAxisA.Set(std::cos(axis), std::sin(axis));
  // The bodies' present angle to each other becomes the joint's zero, so it holds them as they
  // stand instead of turning them.
  def.referenceAngle = own.GetAngle() - other.GetAngle();
  def.collideConnected = enableCollision;
  return world.CreateJoint(&def);
}

void SliderJoint2D::Apply() {
  auto* slider = static_cast<b2PrismaticJoint*>(joint_);
  slider->EnableMotor(useMotor);
  slider->SetMotorSpeed(motor.motorSpeed);
  slider->SetMaxMotorForce(std::max(0.0f, motor.maxMotorTorque));
  slider->EnableLimit(useLimits);
  // Sorted here because the fields are stored as given, and Box2D asserts that lower is not above
  // upper.
  slider->SetLimits(std::min(lowerTranslation, upperTranslation), std::max(lowerTranslation, upperTranslation));
}

void SliderJoint2D::Bind(TypeBuilder<SliderJoint2D>& type) {
  CR_FIELDS(type, angle, useLimits, lowerTranslation, upperTranslation);
  CR_METHODS(type, SetUseLimits);
}

}  // namespace cr
