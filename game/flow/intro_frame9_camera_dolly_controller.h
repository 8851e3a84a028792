#pragma once

#include "engine/core/component.h"

namespace cr {

class Animation;
class GameObject;
class IntroFrameController;

/// On the intro's final frame: an event of the frame's animation starts the main camera's dolly
/// zoom and, through the frame, the looping menu music. Only the first call does anything. The
/// prompt to start is shown once the zoom has come to rest.
class IntroFrame9CameraDollyController : public Component {
 public:
  CR_COMPONENT(IntroFrame9CameraDollyController, Component);

  // Scene fields.
  /// Hidden until the picture settles.
  ObjectRef<GameObject> startPrompt;

  // Run-time state.
  /// The main camera's clip animation.
  ObjectRef<Animation> dollyZoomAnimation;
  bool triggered = false;
  ObjectRef<IntroFrameController> currentFrameController;

  void OnCreate() override;
  void OnUpdate() override;
  void StartDollyZoom();
};

}  // namespace cr
