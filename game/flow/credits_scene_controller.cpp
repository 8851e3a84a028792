#include "game/flow/credits_scene_controller.h"

#include "engine/core/type_registry.h"
#include "game/common/transition_scene_manager.h"

namespace cr {

void CreditsSceneController::ReturnToMainMenu() { TransitionSceneManager::TransitionTo("MainMenu"); }

void CreditsSceneController::Bind(TypeBuilder<CreditsSceneController>& type) { CR_METHODS(type, ReturnToMainMenu); }

}  // namespace cr
