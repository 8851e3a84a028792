#pragma once
#include "engine/core/component.h"

namespace cr {

class HUD;

/// The touch-remote variant of the tutorial: any key or touch completes it. Sits on a direct child
/// of the HUD's root; nothing in the game activates it, so it waits in the template.
class TouchRemoteTutorialController : public Component {
 public:
  CR_COMPONENT(TouchRemoteTutorialController, Component);

  /// Takes the HUD from the parent object.
  void OnCreate() override;
  /// Every frame while active: completes the tutorial (and so saves the progress record) on a key
  /// going down or any finger on the screen.
  void OnUpdate() override;

 private:
  ObjectRef<HUD> parentHUD;
};

}  // namespace cr
