#pragma once
#include "engine/core/component.h"

namespace cr {

class Animator;

/// A trigger that makes `target` collapse (its Animator's trigger "Collapse") the first time
/// anything enters it.
class CollapsibleTrigger : public Component {
 public:
  CR_COMPONENT(CollapsibleTrigger, Component);

  // Scene fields.
  ObjectRef<GameObject> target;

  void OnCreate() override;
  void OnTriggerEnter(Collider2D& other) override;

 private:
  bool didTrigger_ = false;
  ObjectRef<Animator> collapseAnimator_;
};

}  // namespace cr
