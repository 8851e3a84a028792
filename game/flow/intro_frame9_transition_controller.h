#pragma once

#include "engine/core/component.h"

namespace cr {

class IntroSceneController;

/// On the intro's final frame: any touch or held mouse button completes the intro, on every frame
/// it lasts, until the scene is replaced; so does Submit (Enter, Space, pad A).
class IntroFrame9TransitionController : public Component {
 public:
  CR_COMPONENT(IntroFrame9TransitionController, Component);

  // Run-time state.
  /// On the object "IntroController".
  ObjectRef<IntroSceneController> introController;

  void OnCreate() override;
  void OnUpdate() override;
  void startGameTapped();
};

}  // namespace cr
