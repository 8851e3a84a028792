#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/types.h"

namespace cr {

class GameObject;

/// Position, rotation and scale of a GameObject relative to its parent, and the hierarchy.
/// World values are derived from the parent chain when first asked for after a change, and kept.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }
  const std::shared_ptr<const void>& Life() const;

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 position) {
    localPosition_ = position;
    Moved();
  }
  void SetLocalRotation(Quat rotation);
  void SetLocalScale(Vec3 scale) {
    localScale_ = scale;
    Moved();
  }

  Vec3 position() const;
  Quat rotation() const;
  /// World scale as the product of the chain's scales (no shear).
  Vec3 lossyScale() const;
  void SetPosition(Vec3 position);
  void SetRotation(Quat rotation);
  /// Euler angles in degrees (world), and the local ones.
  Vec3 eulerAngles() const;
  Vec3 localEulerAngles() const;
  void SetEulerAngles(Vec3 degrees);
  void SetLocalEulerAngles(Vec3 degrees);

  Vec3 right() const;
  Vec3 up() const;
  Vec3 forward() const;

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const;
  Vec3 InverseTransformDirection(Vec3 world) const;
  void Translate(Vec3 worldOffset) { SetPosition(position() + worldOffset); }

  Transform* parent() const { return parent_; }
  Transform& root();
  /// Re-parents; with `worldPositionStays` the world pose is kept, else the local values are.
  /// Parenting to itself or a descendant is refused (logged). The object joins its parent's scene.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform& GetChild(int index) const { return *children_.at(static_cast<std::size_t>(index)); }
  const std::vector<Transform*>& children() const { return children_; }
  /// Finds a descendant by a "/"-separated path of names (direct child names first).
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  int GetSiblingIndex() const;

 private:
  friend class GameObject;
  friend class Runtime;
  struct World {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };
  /// The world pose, worked out from the parent's when unknown.
  const World& world() const;
  /// This transform's world pose and those of its descendants are worked out again when next
  /// asked for. A transform whose pose is unknown has descendants whose poses are unknown too.
  void Moved();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  mutable World world_{};
  mutable bool worldKnown_ = false;
};

}  // namespace cr
