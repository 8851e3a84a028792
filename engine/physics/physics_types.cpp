#include "engine/physics/physics_types.h"

#include "engine/core/type_registry.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/slider_joint_2d.h"
#include "engine/physics/wheel_joint_2d.h"

namespace cr {

void RegisterPhysicsTypes(TypeRegistry& registry) {
  registry.RegisterEnum<RigidbodyType2D>({"Dynamic", "Kinematic", "Static"});
  registry.RegisterStruct<JointMotor2D>("JointMotor2D")
      .Field("motorSpeed", &JointMotor2D::motorSpeed)
      .Field("maxMotorTorque", &JointMotor2D::maxMotorTorque);
  registry.RegisterStruct<JointSuspension2D>("JointSuspension2D")
      .Field("dampingRatio", &JointSuspension2D::dampingRatio)
      .Field("frequency", &JointSuspension2D::frequency)
      .Field("angle", &JointSuspension2D::angle);

  registry.Register<Rigidbody2D>("Rigidbody2D")
      .Field("bodyType", &Rigidbody2D::bodyType)
      .Field("mass", &Rigidbody2D::mass)
      .Field("useAutoMass", &Rigidbody2D::useAutoMass)
      .Field("centerOfMass", &Rigidbody2D::centerOfMass)
      .Field("useAutoCenterOfMass", &Rigidbody2D::useAutoCenterOfMass)
      .Field("gravityScale", &Rigidbody2D::gravityScale)
      .Field("linearDamping", &Rigidbody2D::linearDamping)
      .Field("angularDamping", &Rigidbody2D::angularDamping)
      .Field("fixedRotation", &Rigidbody2D::fixedRotation)
      .Field("bullet", &Rigidbody2D::bullet)
      .Field("simulated", &Rigidbody2D::simulated)
      .Method("WakeUp", &Rigidbody2D::WakeUp)
      .Method("Sleep", &Rigidbody2D::Sleep)
      .Method("SetKinematic", &Rigidbody2D::SetKinematic)
      .Method("SetSimulated", &Rigidbody2D::SetSimulated);

  registry.Register<Collider2D>("Collider2D")
      .Field("isTrigger", &Collider2D::isTrigger)
      .Field("offset", &Collider2D::offset)
      .Field("friction", &Collider2D::friction)
      .Field("bounciness", &Collider2D::bounciness)
      .Field("density", &Collider2D::density)
      .Method("SetTrigger", &Collider2D::SetTrigger);
  registry.Register<BoxCollider2D, Collider2D>("BoxCollider2D")
      .Field("size", &BoxCollider2D::size)
      .Field("edgeRadius", &BoxCollider2D::edgeRadius);
  registry.Register<CircleCollider2D, Collider2D>("CircleCollider2D").Field("radius", &CircleCollider2D::radius);
  registry.Register<EdgeCollider2D, Collider2D>("EdgeCollider2D")
      .Field("points", &EdgeCollider2D::points)
      .Field("edgeRadius", &EdgeCollider2D::edgeRadius);
  registry.Register<PolygonCollider2D, Collider2D>("PolygonCollider2D").Field("points", &PolygonCollider2D::points);

  registry.Register<Joint2D>("Joint2D")
      .Field("connectedBody", &Joint2D::connectedBody)
      .Field("anchor", &Joint2D::anchor)
      .Field("connectedAnchor", &Joint2D::connectedAnchor)
      .Field("autoConfigureConnectedAnchor", &Joint2D::autoConfigureConnectedAnchor)
      .Field("enableCollision", &Joint2D::enableCollision)
      .Field("useMotor", &Joint2D::useMotor)
      .Field("motor", &Joint2D::motor)
      .Method("SetUseMotor", &Joint2D::SetUseMotor);
  registry.Register<WheelJoint2D, Joint2D>("WheelJoint2D").Field("suspension", &WheelJoint2D::suspension);
  registry.Register<SliderJoint2D, Joint2D>("SliderJoint2D")
      .Field("angle", &SliderJoint2D::angle)
      .Field("useLimits", &SliderJoint2D::useLimits)
      .Field("lowerTranslation", &SliderJoint2D::lowerTranslation)
      .Field("upperTranslation", &SliderJoint2D::upperTranslation)
      .Method("SetUseLimits", &SliderJoint2D::SetUseLimits);
  registry.Register<HingeJoint2D, Joint2D>("HingeJoint2D")
      .Field("useLimits", &HingeJoint2D::useLimits)
      .Field("lowerAngle", &HingeJoint2D::lowerAngle)
      .Field("upperAngle", &HingeJoint2D::upperAngle)
      .Method("SetUseLimits", &HingeJoint2D::SetUseLimits);
}

}  // namespace cr
