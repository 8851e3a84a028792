/*
 * Passes each moment of the outro on to one of two components: the rocket, which the scene
 * supplies, or the shake component, which is looked up once at creation. Both references are
 * tested before use, so a missing one drops its moments, while the move to the credits depends on
 * neither.
 */
#include "game/flow/outro_camera_controller.h"

#include "engine/camera/camera_shake_2d.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/common/transition_scene_manager.h"
#include "game/flow/outro_rocket_controller.h"

namespace cr {

void OutroCameraController::OnCreate() { shakeController = GetComponent<CameraShake2D>(); }

void OutroCameraController::TakeOff() {
  if (rocketController) rocketController->TakeOff();
}

void OutroCameraController::CloseRocketDoor() {
  if (rocketController) rocketController->CloseDoor();
}

void OutroCameraController::StartConstantShake() {
  if (shakeController) shakeController->StartConstantShake(0);
}

void OutroCameraController::StopConstantShake() {
  if (shakeController) shakeController->StopConstantShake(kConstantShakeEaseOut);
}

void OutroCameraController::TriggerExplosionShake() {
  if (shakeController) shakeController->Shake(0);
}

void OutroCameraController::SwitchToGameOverScene() { TransitionSceneManager::TransitionTo("Credits"); }

// The camera's clip reaches these methods by the names listed here; one left out of the list is
// out of its reach.
void OutroCameraController::Bind(TypeBuilder<OutroCameraController>& type) {
  CR_FIELDS(type, rocketController);
  CR_METHODS(type, TakeOff, CloseRocketDoor, StartConstantShake, StopConstantShake, TriggerExplosionShake,
             SwitchToGameOverScene);
}

}  // namespace cr
