#pragma once
#include <functional>

#include "engine/core/component.h"

namespace cr {

class Animation;

/// One frame of the intro comic. Events of the frame's clip animation call `PlaySFX` and
/// `AnimationCompleted`; the intro controller listens through the two callbacks.
class IntroFrameController : public Component {
 public:
  CR_COMPONENT(IntroFrameController, Component);

  ObjectRef<Animation> currentAnimation;

  // Run-time state.
  std::function<void()> completion;
  std::function<void(int)> sfxTrigger;

  void StartAnimation();
  void AnimationCompleted();
  void PlaySFX(int index);
};

}  // namespace cr
