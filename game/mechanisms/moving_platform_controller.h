#pragma once
#include "engine/core/component.h"
#include "engine/math/types.h"

namespace cr {

class BoxCollider2D;
class Rigidbody2D;
struct InteractableObjectMetaData;

/// Moves the child "Platform" back and forth between the children "minLimitPosition" and
/// "maxLimitPosition", once a level event (value 1) has started it; it then runs for the rest of
/// the level. Horizontally it turns when its collider's edge reaches a marker, vertically when its
/// pivot does. A horizontal platform sets off towards the minimum, a vertical one upwards.
class MovingPlatformController : public Component {
 public:
  CR_COMPONENT(MovingPlatformController, Component);

  // Scene fields.
  bool vertical = false;
  bool horizontal = false;
  /// World units per second on each moving axis.
  float speed = 1.0f;

  void OnCreate() override;
  void OnPhysicsStep() override;
  void OnDrawGuides(Guides& guides) override;

  /// Value 1 starts the platform; nothing stops it.
  void DidReceiveTriggerWithParams(const InteractableObjectMetaData& params);
  void Activate() { isActivated_ = true; }
  void Deactivate() { isActivated_ = false; }

 private:
  Vec2 currentAxis_{0, 0};
  Vec2 minPosition_{0, 0};
  Vec2 maxPosition_{0, 0};
  ObjectRef<Transform> minLimit_;
  ObjectRef<Transform> maxLimit_;
  ObjectRef<Transform> platformTransform_;
  ObjectRef<Rigidbody2D> platformBody_;
  ObjectRef<BoxCollider2D> boxCollider_;
  bool isActivated_ = false;
};

}  // namespace cr
