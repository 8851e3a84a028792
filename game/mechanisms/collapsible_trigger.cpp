/*
 * Finds the target's Animator once, at creation, and uses that reference on the first entry.
 */
#include "game/mechanisms/collapsible_trigger.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"

namespace cr {

void CollapsibleTrigger::OnCreate() {
  if (target) collapseAnimator_.Reset(target->GetComponent<Animator>());
}

void CollapsibleTrigger::OnTriggerEnter(Collider2D& /*other*/) {
  if (didTrigger_) return;
  // Set before the Animator is checked, so the first entry counts even when there is nothing to
  // play.
  didTrigger_ = true;
  if (collapseAnimator_) collapseAnimator_->SetTrigger("Collapse");
}

void CollapsibleTrigger::Bind(TypeBuilder<CollapsibleTrigger>& type) { CR_FIELDS(type, target); }

}  // namespace cr
