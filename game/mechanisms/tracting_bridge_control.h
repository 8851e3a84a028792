#pragma once
#include "engine/core/component.h"

namespace cr {

class Animator;
struct InteractableObjectMetaData;

/// A bridge that plays its animation (Animator trigger "ButtonPressed") on the first press and
/// never again.
class TractingBridgeControl : public Component {
 public:
  CR_COMPONENT(TractingBridgeControl, Component);

  void OnCreate() override;
  void DidReceiveTriggerWithParams(const InteractableObjectMetaData& params);

 private:
  ObjectRef<Animator> bridgeAnimator_;
  bool triggered_ = false;
};

}  // namespace cr
