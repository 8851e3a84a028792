/*
 * Keeps local poses as the stored truth and derives world poses from them through a lazily filled
 * cache. Setters write local values, converting world input through the parent, and then call
 * Moved(), which marks the cache stale down the tree; the next world query refills it from the
 * parent chain. Re-parenting edits both ends of the link and, for live objects, passes the change
 * on to the runtime.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/math/quaternions.h"

namespace cr {
namespace {
// A zero divisor gives 0 instead of infinity or NaN, so an axis flattened by a zero scale maps
// back to 0.
float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }
Vec3 SafeDivide(Vec3 a, Vec3 b) { return {SafeDivide(a.x, b.x), SafeDivide(a.y, b.y), SafeDivide(a.z, b.z)}; }
}  // namespace

const std::shared_ptr<const void>& Transform::Life() const { return owner_->Life(); }

void Transform::SetLocalRotation(Quat rotation) {
  // Kept at unit length because world() multiplies rotations down the chain, where any length
  // error would build up.
  localRotation_ = glm::normalize(rotation);
  Moved();
}

const Transform::World& Transform::world() const {
  if (worldKnown_) return world_;
  if (parent_) {
    const World& above = parent_->world();
    // Scale first, then rotation, then offset: under a parent at (10, 0, 0) with scale 2 and a 90
    // degree turn about z, local (1, 0, 0) lands at (10, 2, 0).
    world_ = {above.position + above.rotation * (above.scale * localPosition_), above.rotation * localRotation_,
              above.scale * localScale_};
  } else {
    world_ = {localPosition_, localRotation_, localScale_};
  }
  worldKnown_ = true;
  return world_;
}

void Transform::Moved() {
  worldKnown_ = false;
  // Stale children can be skipped: world() fills a parent before its child, so nothing below a
  // stale transform is fresh.
  for (Transform* child : children_)
    if (child->worldKnown_) child->Moved();
}

Vec3 Transform::position() const { return world().position; }
Quat Transform::rotation() const { return world().rotation; }
Vec3 Transform::lossyScale() const { return world().scale; }

void Transform::SetPosition(Vec3 position) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
  Moved();
}

void Transform::SetRotation(Quat rotation) {
  // Solves parent * local = rotation for local; the order matters because quaternion products do
  // not commute.
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

Vec3 Transform::eulerAngles() const { return EulerDegrees(rotation()); }
Vec3 Transform::localEulerAngles() const { return EulerDegrees(localRotation_); }
void Transform::SetEulerAngles(Vec3 degrees) { SetRotation(QuatFromEulerDegrees(degrees)); }
void Transform::SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(QuatFromEulerDegrees(degrees)); }

Vec3 Transform::right() const { return rotation() * Vec3(1, 0, 0); }
Vec3 Transform::up() const { return rotation() * Vec3(0, 1, 0); }
Vec3 Transform::forward() const { return rotation() * Vec3(0, 0, 1); }

Vec3 Transform::TransformPoint(Vec3 local) const {
  const World& pose = world();
  return pose.position + pose.rotation * (pose.scale * local);
}
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  // Undoes TransformPoint in reverse order: offset, rotation, then scale.
  return SafeDivide(glm::inverse(rotation()) * (world - position()), lossyScale());
}
Vec3 Transform::TransformDirection(Vec3 local) const { return rotation() * local; }
Vec3 Transform::InverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// A transform counts as a child of itself, which lets SetParent refuse both self-parenting and
// cycles with one test.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(*this)) {
    Log::Error("cannot parent '" + owner_->name + "' to itself or one of its descendants");
    return;
  }
  // Read before the links change, since these values come from the old parent chain.
  const Vec3 worldPosition = position();
  const Quat worldRotation = rotation();
  const Vec3 worldScale = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // Needed even when the local values stay, because the same local pose means a different world
  // pose under the new parent.
  Moved();
  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    // World scale 2 under a parent scaled 4 gives local 0.5. An axis where the parent's scale is 0
    // gets 0, so its world scale cannot be kept.
    localScale_ = parent_ ? SafeDivide(worldScale, parent_->lossyScale()) : worldScale;
    Moved();
  }
  // Detached objects stop here; scene membership and activation are reported to the runtime only
  // for live ones.
  if (!owner_->live_) return;
  Runtime& runtime = Runtime::Current();
  // A transform that becomes a root stays in its present scene.
  if (parent_ && parent_->owner_->scene_ != owner_->scene_) runtime.MoveToScene(*owner_, *parent_->owner_->scene_);
  runtime.ActivationChanged(*owner_);
}

Transform* Transform::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->owner_->name != head) continue;
    if (slash == std::string_view::npos) return child;
    // A failed descent moves on to the next sibling of the same name: with two children "A", "A/B"
    // is found even if only the second has a "B".
    if (Transform* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

}  // namespace cr
