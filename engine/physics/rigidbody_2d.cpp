/*
 * Ties a Box2D body to its component's fields and to the object's transform. Around each step,
 * BeforeStep pushes changed fields, follows a transform moved by code and turns move targets into
 * velocities; AfterStep restores those velocities, and WriteBack copies the new pose to the
 * transform. Two remembered poses, one of the transform and one of the body, tell moves made by
 * code from moves made by the simulation. Calls that change motion create a pending body on
 * demand, while plain getters fall back to the transform or to zero.
 */
#include "engine/physics/rigidbody_2d.h"

#include <box2d/box2d.h>

#include <algorithm>

#include <glm/trigonometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/math/quaternions.h"
#include "engine/physics/physics_limits.h"
#include "engine/physics/world_impl.h"

namespace cr {
namespace {

using physics_detail::FromB2;
using physics_detail::ToB2;

b2BodyType BodyTypeOf(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    case RigidbodyType2D::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
  if (world_) world_->Remove(*this);
}

void Rigidbody2D::OnEnable() {
  if (auto* world = physics_detail::WorldImpl::Current()) world->Add(*this);
}

void Rigidbody2D::OnDisable() {
  if (world_) world_->Remove(*this);
}

Rigidbody2D::Settings Rigidbody2D::CurrentSettings() const {
  return {bodyType,       mass,          useAutoMass, centerOfMass, useAutoCenterOfMass, gravityScale, linearDamping,
          angularDamping, fixedRotation, bullet,      simulated};
}

// Flushing may still leave this component without a body, so callers must test the result.
bool Rigidbody2D::EnsureBody() {
  if (!body_ && world_) world_->Flush();
  return body_ != nullptr;
}

// Both remembered poses start from the pose the body is made with, so the first step sees neither
// a code move nor a simulated one. The mass is only marked dirty because a new body has no
// fixtures to take it from.
void Rigidbody2D::CreateBody() {
  const Settings s = CurrentSettings();
  const physics_detail::Pose2D pose = physics_detail::BodyPoseOf(transform(), 0.0f);
  b2BodyDef def;
  def.type = BodyTypeOf(s.bodyType);
  def.position = ToB2(pose.position);
  def.angle = pose.angle;
  def.gravityScale = s.gravityScale;
  def.linearDamping = s.linearDamping;
  def.angularDamping = s.angularDamping;
  def.fixedRotation = s.fixedRotation;
  def.bullet = s.bullet;
  def.enabled = s.simulated;
  body_ = world_->world().CreateBody(&def);
  applied_ = s;
  recordedPosition_ = transform().position();
  recordedRotation_ = transform().rotation();
  lastBodyPosition_ = pose.position;
  lastBodyAngle_ = pose.angle;
  MarkMassDirty();
}

// Needs an existing body. Compares with the last applied values so that untouched properties cause
// no Box2D calls. Equal settings return before the mass check, so a mass marked dirty elsewhere is
// not applied by this call.
void Rigidbody2D::ApplySettings() {
  const Settings s = CurrentSettings();
  if (s == applied_) return;
  if (s.bodyType != applied_.bodyType || s.simulated != applied_.simulated) world_->StaticShapesChanged();
  if (s.bodyType != applied_.bodyType) {
    body_->SetType(BodyTypeOf(s.bodyType));
    massDirty_ = true;  // SetType recomputes the mass from the fixtures
  }
  if (s.gravityScale != applied_.gravityScale) body_->SetGravityScale(s.gravityScale);
  if (s.linearDamping != applied_.linearDamping) body_->SetLinearDamping(s.linearDamping);
  if (s.angularDamping != applied_.angularDamping) body_->SetAngularDamping(s.angularDamping);
  if (s.fixedRotation != applied_.fixedRotation) {
    body_->SetFixedRotation(s.fixedRotation);
    massDirty_ = true;  // so does SetFixedRotation
  }
  if (s.bullet != applied_.bullet) body_->SetBullet(s.bullet);
  if (s.simulated != applied_.simulated) {
    // Comes before SetEnabled because disabling a body ends its contacts, and with them the record
    // of what touches it.
    physics_detail::WakeTouching(*body_);
    body_->SetEnabled(s.simulated);
  }
  if (s.mass != applied_.mass || s.useAutoMass != applied_.useAutoMass || s.centerOfMass != applied_.centerOfMass ||
      s.useAutoCenterOfMass != applied_.useAutoCenterOfMass)
    massDirty_ = true;
  applied_ = s;
  if (massDirty_) ApplyMass();
}

void Rigidbody2D::ApplyNow() {
  if (body_ && !world_->IsLocked()) ApplySettings();
}

void Rigidbody2D::MarkMassDirty() {
  massDirty_ = true;
  if (world_) world_->MarkPending();
}

// Overrides the mass, the centre or both while keeping the shapes' distribution of inertia. Say
// the shapes give mass 2, centre (1, 0) and inertia 2.5 about the origin: 0.5 of that is about the
// centre. A hand-set mass of 4 scales it to 1, and moving back to the origin adds 4 * 1, so Box2D
// receives 5.
void Rigidbody2D::ApplyMass() {
  // Cleared even for a body that is not dynamic; a later change of type marks the mass dirty
  // again.
  massDirty_ = false;
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  // Drops an earlier SetMassData override, so the values read below come from the fixtures.
  body_->ResetMassData();
  if (useAutoMass && useAutoCenterOfMass) return;
  b2MassData fromShapes;
  body_->GetMassData(&fromShapes);  // inertia about the body origin
  const float shapeMass = fromShapes.mass;
  // Rounding in the subtraction can dip below zero, hence the clamp.
  const float centroidal = std::max(0.0f, fromShapes.I - shapeMass * b2Dot(fromShapes.center, fromShapes.center));
  b2MassData data;
  // A mass Box2D can hold: a negative or NaN one reads as none (Box2D then takes 1 kg).
  data.mass = useAutoMass ? shapeMass : (mass >= 0.0f ? std::min(mass, kMaxMass) : 0.0f);
  data.center = useAutoCenterOfMass ? fromShapes.center : ToB2(centerOfMass);
  // The shapes' inertia scaled to the new mass, moved to the new centre.
  const float spin = shapeMass > 0.0f ? centroidal * (data.mass / shapeMass) : 0.0f;
  data.I = spin + data.mass * b2Dot(data.center, data.center);
  // Box2D asserts that the inertia left about the centre is positive: none at all means no rotation.
  if (!(data.I - data.mass * b2Dot(data.center, data.center) > 0.0f)) data.I = 0.0f;
  body_->SetMassData(&data);
}

// The order matters: settings first, so the type checks below see the new type, then the
// transform, so a move target is measured from the teleported pose. dt must not be zero, as both
// targets divide by it.
void Rigidbody2D::BeforeStep(float dt) {
  ApplySettings();
  if (physics_detail::FollowTransform(*body_, transform(), recordedPosition_, recordedRotation_)) {
    if (body_->GetType() == b2_staticBody) world_->StaticBodyMoved(*body_);
    // Takes the teleported pose as the new baseline, so NeedsWriteBack does not count it as motion
    // from the step.
    lastBodyPosition_ = FromB2(body_->GetPosition());
    lastBodyAngle_ = body_->GetAngle();
  }
  const bool isStatic = body_->GetType() == b2_staticBody;
  const bool kinematic = body_->GetType() == b2_kinematicBody;
  // A static body leaves its target stored until the type changes.
  if (moveTarget_ && !isStatic) {
    const b2Vec2 step = ToB2(*moveTarget_) - body_->GetPosition();
    velocityBeforeMove_ = FromB2(body_->GetLinearVelocity());
    // From x = 1 to a target of 1.5 with dt = 0.02, this gives 25 m/s.
    body_->SetLinearVelocity((1.0f / dt) * step);
    // Box2D cuts a step's travel at 2 m. A kinematic body 5 m away therefore has 3 m, then 1 m
    // left, and drops the target after the third step. A dynamic body drops it after one step.
    moveContinues_ = kinematic && step.LengthSquared() > b2_maxTranslationSquared;
  }
  if (rotationTarget_ && !isStatic) {
    // The difference is not wrapped: from 350 degrees to a target of 10 the body turns back 340
    // degrees, not on by 20.
    const float turn = glm::radians(*rotationTarget_) - body_->GetAngle();
    spinBeforeMove_ = body_->GetAngularVelocity();
    body_->SetAngularVelocity(turn / dt);
    turnContinues_ = kinematic && turn * turn > b2_maxRotationSquared;
  }
}

// A saved velocity marks that BeforeStep started a move, so a first target set during the step is
// kept for the next one. Restoring it also discards what gravity and contacts did to the velocity
// in that step.
void Rigidbody2D::AfterStep() {
  if (velocityBeforeMove_) {
    body_->SetLinearVelocity(ToB2(*velocityBeforeMove_));
    velocityBeforeMove_.reset();
    if (!moveContinues_) moveTarget_.reset();
  }
  if (spinBeforeMove_) {
    body_->SetAngularVelocity(*spinBeforeMove_);
    spinBeforeMove_.reset();
    if (!turnContinues_) rotationTarget_.reset();
  }
}

bool Rigidbody2D::NeedsWriteBack() const {
  if (body_->GetType() == b2_staticBody) return false;
  const b2Vec2& p = body_->GetPosition();
  // Exact comparison is intended: a body that did not move keeps the same floats, and its
  // transform is left alone.
  if (p.x == lastBodyPosition_.x && p.y == lastBodyPosition_.y && body_->GetAngle() == lastBodyAngle_) return false;
  // Moved by code in a contact hook: that move wins and is applied before the next step.
  const Transform& t = transform();
  return t.position() == recordedPosition_ && t.rotation() == recordedRotation_;
}

void Rigidbody2D::WriteBack() {
  Transform& t = transform();
  const b2Vec2& p = body_->GetPosition();
  const float angle = body_->GetAngle();
  t.SetPosition({p.x, p.y, t.position().z});
  t.SetRotation(AngleAxis(glm::degrees(angle), {0, 0, 1}));
  // Read back from the transform rather than copied from the arguments, because later checks
  // compare exactly with what it reports.
  recordedPosition_ = t.position();
  recordedRotation_ = t.rotation();
  lastBodyPosition_ = FromB2(p);
  lastBodyAngle_ = angle;
}

// --- state ---------------------------------------------------------------------------------------

Vec2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : Vec2(0, 0); }

void Rigidbody2D::SetVelocity(Vec2 metresPerSecond) {
  if (EnsureBody()) body_->SetLinearVelocity(ToB2(metresPerSecond));
}

float Rigidbody2D::angularVelocity() const { return body_ ? glm::degrees(body_->GetAngularVelocity()) : 0.0f; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (EnsureBody()) body_->SetAngularVelocity(glm::radians(degreesPerSecond));
}

// Without a body, the pose is derived from the transform, as CreateBody does.
Vec2 Rigidbody2D::position() const {
  return body_ ? FromB2(body_->GetPosition()) : physics_detail::BodyPoseOf(transform(), 0.0f).position;
}

float Rigidbody2D::rotation() const {
  return glm::degrees(body_ ? body_->GetAngle() : physics_detail::BodyPoseOf(transform(), 0.0f).angle);
}

Vec2 Rigidbody2D::worldCenterOfMass() const { return body_ ? FromB2(body_->GetWorldCenter()) : position(); }

float Rigidbody2D::currentMass() const { return body_ ? body_->GetMass() : 0.0f; }

float Rigidbody2D::inertia() const {
  if (!body_) return 0.0f;
  // Box2D keeps it about the body's origin.
  const b2Vec2 centre = body_->GetLocalCenter();
  // Undoes the shift made in ApplyMass: inertia 5 with mass 4 and centre (1, 0) gives 1.
  return body_->GetInertia() - body_->GetMass() * b2Dot(centre, centre);
}

void Rigidbody2D::SetCenterOfMass(Vec2 localCentre) {
  centerOfMass = localCentre;
  useAutoCenterOfMass = false;
  ApplyNow();
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (EnsureBody()) body_->SetAwake(true);
}

void Rigidbody2D::Sleep() {
  if (EnsureBody()) body_->SetAwake(false);
}

// The true argument wakes the body; Box2D ignores a force on a sleeping body otherwise.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (!EnsureBody()) return;
  if (mode == ForceMode2D::Impulse) {
    body_->ApplyLinearImpulseToCenter(ToB2(force), true);
  } else {
    body_->ApplyForceToCenter(ToB2(force), true);
  }
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
  if (!EnsureBody()) return;
  if (mode == ForceMode2D::Impulse) {
    body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
  } else {
    body_->ApplyForce(ToB2(force), ToB2(worldPoint), true);
  }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!EnsureBody()) return;
  if (mode == ForceMode2D::Impulse) {
    body_->ApplyAngularImpulse(torque, true);
  } else {
    body_->ApplyTorque(torque, true);
  }
}

void Rigidbody2D::AddImpulse(Vec2 impulse) { AddForce(impulse, ForceMode2D::Impulse); }

void Rigidbody2D::AddAngularImpulse(float impulse) { AddTorque(impulse, ForceMode2D::Impulse); }

// Only records the target, so it needs no body yet, and the last call before a step wins.
void Rigidbody2D::MovePosition(Vec2 target) { moveTarget_ = target; }

void Rigidbody2D::MoveRotation(float degrees) { rotationTarget_ = degrees; }

// The field is written first, so if the world is locked, BeforeStep still finds the change.
void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  bodyType = type;
  ApplyNow();
}

// Passing false makes a static body dynamic too, since the previous type is not remembered.
void Rigidbody2D::SetKinematic(bool kinematic) {
  SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

void Rigidbody2D::SetSimulated(bool on) {
  simulated = on;
  ApplyNow();
}

void Rigidbody2D::Bind(TypeBuilder<Rigidbody2D>& type) {
  CR_FIELDS(type, bodyType, mass, useAutoMass, centerOfMass, useAutoCenterOfMass, gravityScale, linearDamping,
            angularDamping, fixedRotation, bullet, simulated);
  // Code can assign the public field past this range, which is why ApplyMass clamps the mass
  // again.
  CR_LIMIT(type, mass, 0.0f, kMaxMass);
  CR_LIMIT(type, centerOfMass, -kMaxPhysicsLength, kMaxPhysicsLength);
  CR_METHODS(type, WakeUp, Sleep, SetKinematic, SetSimulated);
}

}  // namespace cr
