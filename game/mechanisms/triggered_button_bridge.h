#pragma once
#include "engine/core/component.h"

namespace cr {

class Animator;
struct InteractableObjectMetaData;

/// A bridge that plays its animation (Animator trigger "ButtonPressed") on every press; a release
/// withdraws a press the Animator has not taken yet.
class TriggeredButtonBridge : public Component {
 public:
  CR_COMPONENT(TriggeredButtonBridge, Component);

  void OnCreate() override;
  void DidReceiveTriggerWithParams(const InteractableObjectMetaData& params);

 private:
  ObjectRef<Animator> bridgeAnimator_;
};

}  // namespace cr
