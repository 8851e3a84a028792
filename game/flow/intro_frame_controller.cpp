/*
 * Passes the clip's animation events on to whoever set the callbacks; an unset callback is
 * skipped.
 */
#include "game/flow/intro_frame_controller.h"

#include "engine/anim/animation.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"

namespace cr {

void IntroFrameController::StartAnimation() {
  if (currentAnimation) currentAnimation->Play();
}

void IntroFrameController::AnimationCompleted() {
  // IntroSceneController's callback destroys this frame's object and loads the next, so nothing
  // here should use the frame afterwards.
  if (completion) completion();
}

void IntroFrameController::PlaySFX(int index) {
  if (sfxTrigger) sfxTrigger(index);
}

void IntroFrameController::Bind(TypeBuilder<IntroFrameController>& type) {
  CR_FIELDS(type, currentAnimation);
  CR_METHODS(type, StartAnimation, AnimationCompleted, PlaySFX);
}

}  // namespace cr
