#pragma once
#include <vector>

#include "engine/core/component.h"

namespace cr {

class BoxCollider2D;

/// A trigger area in which the listed box colliders stop being solid: one entering turns into a
/// trigger, and turns solid again when it leaves. Colliders not listed pass through unchanged.
class CollisionDisableZone : public Component {
 public:
  CR_COMPONENT(CollisionDisableZone, Component);

  // Scene fields.
  std::vector<ObjectRef<BoxCollider2D>> colliderTagets;

  void OnTriggerEnter(Collider2D& other) override;
  void OnTriggerExit(Collider2D& other) override;

 private:
  /// The first box collider of `other`'s object, when it is listed.
  BoxCollider2D* ListedBoxOf(const Collider2D& other) const;
};

}  // namespace cr
