/*
 * Polls input on each update and passes a press on to the IntroSceneController found at creation;
 * without one, a press does nothing.
 */
#include "game/flow/intro_frame9_transition_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "game/flow/intro_scene_controller.h"

namespace cr {

void IntroFrame9TransitionController::OnCreate() {
  if (GameObject* holder = GameObject::Find("IntroController"))
    introController = holder->GetComponent<IntroSceneController>();
}

// A held press calls startGameTapped on each update, so StartGameButtonTapped has to stand being
// called many times in a row.
void IntroFrame9TransitionController::OnUpdate() {
  // Submit too, so that a keyboard or a pad alone gets through.
  if (Input::GetMouseButton(0) || Input::touchCount() > 0 || Input::GetButtonDown("Submit")) startGameTapped();
}

void IntroFrame9TransitionController::startGameTapped() {
  if (introController) introController->StartGameButtonTapped();
}

void IntroFrame9TransitionController::Bind(TypeBuilder<IntroFrame9TransitionController>& type) {
  CR_METHODS(type, startGameTapped);
}

}  // namespace cr
