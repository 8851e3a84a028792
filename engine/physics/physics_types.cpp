/*
 * Registers the physics enum, structs and components with the type registry in one call.
 */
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
  CR_ENUM(registry, RigidbodyType2D, Dynamic, Kinematic, Static);
  // The structs come before the components that hold them as fields, and Collider2D and Joint2D
  // before the types derived from them. A new collider or joint type belongs after its base.
  registry.Add<JointMotor2D>();
  registry.Add<JointSuspension2D>();
  registry.Add<Rigidbody2D>();
  registry.Add<Collider2D>();
  registry.Add<BoxCollider2D>();
  registry.Add<CircleCollider2D>();
  registry.Add<EdgeCollider2D>();
  registry.Add<PolygonCollider2D>();
  registry.Add<Joint2D>();
  registry.Add<WheelJoint2D>();
  registry.Add<SliderJoint2D>();
  registry.Add<HingeJoint2D>();
}

}  // namespace cr
