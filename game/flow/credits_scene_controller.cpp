/*
 * Waits for the roll to stop, counts holdAtEnd seconds and then leaves. The leaving_ flag matters
 * because updates go on during the fade, and each further request would set the transition back to
 * its start.
 */
#include "game/flow/credits_scene_controller.h"

#include "engine/anim/animation.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "game/common/transition_scene_manager.h"

namespace cr {

void CreditsSceneController::OnUpdate() {
  if (leaving_ || !roll || roll->isPlaying()) return;
  heldFor_ += Time::deltaTime();
  if (heldFor_ >= holdAtEnd) ReturnToMainMenu();
}

void CreditsSceneController::ReturnToMainMenu() {
  leaving_ = true;
  TransitionSceneManager::TransitionTo("MainMenu");
}

void CreditsSceneController::Bind(TypeBuilder<CreditsSceneController>& type) {
  CR_FIELDS(type, roll, holdAtEnd);
  CR_METHODS(type, ReturnToMainMenu);
}

}  // namespace cr
