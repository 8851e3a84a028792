/*
 * Passes the first trigger event of value 1 to the Animator found at creation, and uses a flag to
 * ignore the rest.
 */
#include "game/mechanisms/tracting_bridge_control.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/mechanisms/interactable_object_meta_data.h"

namespace cr {

void TractingBridgeControl::OnCreate() { bridgeAnimator_.Reset(GetComponent<Animator>()); }

void TractingBridgeControl::DidReceiveTriggerWithParams(const InteractableObjectMetaData& params) {
  if (triggered_ || params.value != 1) return;
  // Set before the Animator is checked, so the press is used up even when there is none.
  triggered_ = true;
  if (bridgeAnimator_) bridgeAnimator_->SetTrigger("ButtonPressed");
}

void TractingBridgeControl::Bind(TypeBuilder<TractingBridgeControl>& type) {
  CR_METHODS(type, DidReceiveTriggerWithParams);
}

}  // namespace cr
