/*
 * Translates outro calls into animator booleans, which are only ever set to true here.
 */
#include "game/flow/outro_rocket_controller.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"

namespace cr {

void OutroRocketController::OnCreate() { animator = GetComponent<Animator>(); }

void OutroRocketController::TakeOff() {
  // The hero is attached before the animation starts, so the rocket carries it; without a hero or
  // holder the rocket still takes off.
  if (outroHero && shuttleHeroHolder) outroHero->transform().SetParent(&shuttleHeroHolder->transform(), true);
  if (animator) animator->SetBool("takeOff", true);
}

void OutroRocketController::CloseDoor() {
  if (animator) animator->SetBool("closeDoor", true);
}

void OutroRocketController::Bind(TypeBuilder<OutroRocketController>& type) {
  CR_FIELDS(type, shuttleHeroHolder, outroHero);
  CR_METHODS(type, TakeOff, CloseDoor);
}

}  // namespace cr
