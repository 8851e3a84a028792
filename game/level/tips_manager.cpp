/*
 * Passes pedal taps to the tutorial's Animator as triggers, and the animation's closing event to
 * the HUD, which hides the overlay and tells the manager.
 */
#include "game/level/tips_manager.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/level/hud.h"

namespace cr {

void TipsManager::GasTapped() { SetTriggerWhileEnabled("TouchedGas"); }

void TipsManager::BrakeTapped() { SetTriggerWhileEnabled("TouchedBrakes"); }

void TipsManager::SetTriggerWhileEnabled(const char* trigger) {
  // A tap while the Animator is disabled is dropped, not kept for later.
  if (tipsAnimator && tipsAnimator->enabled()) tipsAnimator->SetTrigger(trigger);
}

void TipsManager::BrakeAnimationExited() {
  if (parentHUD) parentHUD->GroundTipsCompleted();
}

void TipsManager::Bind(TypeBuilder<TipsManager>& type) {
  CR_FIELDS(type, tipsAnimator, parentHUD);
  CR_METHODS(type, GasTapped, BrakeTapped, BrakeAnimationExited);
}

}  // namespace cr
