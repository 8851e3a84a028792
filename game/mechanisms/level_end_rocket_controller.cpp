/*
 * Registers the rocket controller's type with rocketAnimator as its one bound field.
 */
#include "game/mechanisms/level_end_rocket_controller.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
namespace cr {

void LevelEndRocketController::Bind(TypeBuilder<LevelEndRocketController>& type) { CR_FIELDS(type, rocketAnimator); }

}  // namespace cr
