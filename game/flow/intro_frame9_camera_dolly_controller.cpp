/*
 * Starts the closing zoom and the menu music on one animation event, then watches for the zoom to
 * end.
 */
#include "game/flow/intro_frame9_camera_dolly_controller.h"

#include "engine/anim/animation.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"
#include "game/flow/intro_frame_controller.h"

namespace cr {
namespace {
// Must match the case in IntroSceneController::FrameRequestedEffect that loops the menu music.
constexpr int kMenuMusicEffect = 3;
}  // namespace

void IntroFrame9CameraDollyController::OnCreate() {
  if (Camera* camera = Camera::Current()) dollyZoomAnimation = camera->GetComponent<Animation>();
  currentFrameController = GetComponent<IntroFrameController>();
  if (startPrompt) startPrompt->SetActive(false);
}

void IntroFrame9CameraDollyController::OnUpdate() {
  // The triggered test is needed because the zoom isn't playing before it starts either, which
  // would show the prompt too early. Without a zoom animation the prompt appears on the first
  // update after the trigger.
  if (triggered && startPrompt && !startPrompt->activeSelf() && !(dollyZoomAnimation && dollyZoomAnimation->isPlaying()))
    startPrompt->SetActive(true);
}

void IntroFrame9CameraDollyController::StartDollyZoom() {
  if (triggered) return;
  if (dollyZoomAnimation) dollyZoomAnimation->Play();
  if (currentFrameController && currentFrameController->sfxTrigger)
    currentFrameController->sfxTrigger(kMenuMusicEffect);
  triggered = true;
}

void IntroFrame9CameraDollyController::Bind(TypeBuilder<IntroFrame9CameraDollyController>& type) {
  CR_FIELDS(type, startPrompt);
  CR_METHODS(type, StartDollyZoom);
}

}  // namespace cr
