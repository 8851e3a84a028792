/*
 * Keeps one Box2D joint matched to the fields of its component. Enabling hands the component to
 * the current world. TryCreate then checks that both bodies exist, lets the subclass build the
 * joint, stores the structural fields in built_ and pushes the motor settings through Apply. The
 * motor setters reuse the existing joint and only go through Apply. A joint is made and destroyed
 * through world_, so a non-null joint_ implies a world_ to reach it by.
 */
#include "engine/physics/joint_2d.h"

#include <box2d/box2d.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/physics/physics_limits.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/world_impl.h"

namespace cr {

using physics_detail::FromB2;
using physics_detail::ToB2;

Joint2D::~Joint2D() {
  if (world_) world_->Remove(*this);
}

void Joint2D::OnEnable() {
  if (auto* world = physics_detail::WorldImpl::Current()) world->Add(*this);
}

void Joint2D::OnDisable() {
  if (world_) world_->Remove(*this);
}

void Joint2D::SetMotor(JointMotor2D settings) {
  motor = settings;
  useMotor = true;
  ApplyNow();
}

void Joint2D::SetUseMotor(bool on) {
  useMotor = on;
  ApplyNow();
}

// While the world is locked the new values just stay in the fields, for a later Apply to pick up.
void Joint2D::ApplyNow() {
  if (joint_ && !world_->IsLocked()) Apply();
}

// An automatic connected anchor is reported as (0, 0) because TryCreate overwrites the field
// itself; a derived (3, 1) must not read as an edit.
Joint2D::Structure Joint2D::CurrentStructure() const {
  return {connectedBody.Get(),          anchor,          autoConfigureConnectedAnchor ? Vec2(0, 0) : connectedAnchor,
          autoConfigureConnectedAnchor, enableCollision, AxisAngle()};
}

void Joint2D::TryCreate() {
  const auto complain = [&](const char* what) {
    // The flag is not cleared here, so repeated attempts log one error per component.
    if (reportedMissingBody_) return;
    reportedMissingBody_ = true;
    Log::Error(std::string(TypeName()) + " on '" + gameObject().name + "' " + what);
  };
  const Rigidbody2D* own = GetComponent<Rigidbody2D>();
  if (!own) return complain("needs a Rigidbody2D on its object");
  // Returning without a joint or an error leaves room for a later attempt, once the body is there.
  if (own->world_ != world_ || !own->body_) return;  // disabled, or not made yet
  b2Body* other = &world_->ground();
  if (const Rigidbody2D* connected = connectedBody.Get()) {
    if (connected->world_ != world_ || !connected->body_) return;
    other = connected->body_;
  }
  if (other == own->body_) return complain("is connected to its own body");
  // Must run before Create and the snapshot, which both use the result. With unrotated bodies at
  // (2, 0) and (5, 0) and anchor (1, 0), the shared world point is (3, 0) and connectedAnchor
  // becomes (-2, 0).
  if (autoConfigureConnectedAnchor)
    connectedAnchor = FromB2(other->GetLocalPoint(own->body_->GetWorldPoint(ToB2(anchor))));
  joint_ = Create(world_->world(), *own->body_, *other, anchor, connectedAnchor);
  built_ = CurrentStructure();
  Apply();
}

void Joint2D::DestroyJoint() {
  if (!joint_) return;
  world_->world().DestroyJoint(joint_);
  // Makes a second call a no-op and UsesBody false for both bodies.
  joint_ = nullptr;
}

bool Joint2D::UsesBody(const b2Body* body) const {
  return joint_ && (joint_->GetBodyA() == body || joint_->GetBodyB() == body);
}

void JointMotor2D::Bind(StructBuilder<JointMotor2D>& type) { CR_FIELDS(type, motorSpeed, maxMotorTorque); }

void Joint2D::Bind(TypeBuilder<Joint2D>& type) {
  CR_FIELDS(type, connectedBody, anchor, connectedAnchor, autoConfigureConnectedAnchor, enableCollision, useMotor,
            motor);
  CR_LIMIT(type, anchor, -kMaxPhysicsLength, kMaxPhysicsLength);
  CR_LIMIT(type, connectedAnchor, -kMaxPhysicsLength, kMaxPhysicsLength);
  CR_METHODS(type, SetUseMotor);
}

}  // namespace cr
