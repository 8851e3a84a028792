/*
 * Finds the HUD once at creation and then polls the input every frame. Without a parent or a HUD
 * on it, the component stays idle.
 */
#include "game/level/touch_remote_tutorial_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "game/level/hud.h"

namespace cr {

void TouchRemoteTutorialController::OnCreate() {
  if (Transform* parent = transform().parent()) parentHUD = parent->gameObject().GetComponent<HUD>();
}

void TouchRemoteTutorialController::OnUpdate() {
  // A held finger passes this test every frame, so GroundTipsCompleted can be called repeatedly.
  if (parentHUD && (Input::anyKeyDown() || Input::touchCount() > 0)) parentHUD->GroundTipsCompleted();
}

void TouchRemoteTutorialController::Bind(TypeBuilder<TouchRemoteTutorialController>& /*type*/) {}

}  // namespace cr
