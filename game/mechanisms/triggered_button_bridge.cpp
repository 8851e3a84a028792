/*
 * Turns trigger events into setting or clearing one Animator trigger, with no memory of earlier
 * presses.
 */
#include "game/mechanisms/triggered_button_bridge.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/mechanisms/interactable_object_meta_data.h"

namespace cr {

void TriggeredButtonBridge::OnCreate() { bridgeAnimator_.Reset(GetComponent<Animator>()); }

void TriggeredButtonBridge::DidReceiveTriggerWithParams(const InteractableObjectMetaData& params) {
  if (!bridgeAnimator_) return;
  if (params.value == 1) {
    bridgeAnimator_->SetTrigger("ButtonPressed");
  } else {
    // Any value other than 1 counts as a release, not just 0.
    bridgeAnimator_->ResetTrigger("ButtonPressed");
  }
}

void TriggeredButtonBridge::Bind(TypeBuilder<TriggeredButtonBridge>& type) {
  CR_METHODS(type, DidReceiveTriggerWithParams);
}

}  // namespace cr
