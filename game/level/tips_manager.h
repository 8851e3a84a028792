#pragma once
#include "engine/core/component.h"

namespace cr {

class Animator;
class HUD;

/// Links the ground-control tutorial's animation to the HUD: the gas and brake controls move the
/// tutorial on, and the end of its brake animation completes it. Sits in the tutorial overlay,
/// next to the Animator that plays it (animation events reach that object's components).
class TipsManager : public Component {
 public:
  CR_COMPONENT(TipsManager, Component);

  // Scene fields.
  ObjectRef<Animator> tipsAnimator;
  ObjectRef<HUD> parentHUD;

  /// Trigger "TouchedGas", while the tutorial's Animator is enabled.
  void GasTapped();
  /// Trigger "TouchedBrakes", while the tutorial's Animator is enabled.
  void BrakeTapped();
  /// Animation event at the end of the brake animation.
  void BrakeAnimationExited();

 private:
  void SetTriggerWhileEnabled(const char* trigger);
};

}  // namespace cr
