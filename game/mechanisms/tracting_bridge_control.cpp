#include "game/mechanisms/tracting_bridge_control.h"

#include "engine/anim/animator.h"
#include "game/mechanisms/interactable_object_meta_data.h"

namespace cr {

void TractingBridgeControl::OnCreate() { bridgeAnimator_.Reset(GetComponent<Animator>()); }

void TractingBridgeControl::DidReceiveTriggerWithParams(const InteractableObjectMetaData& params) {
  if (triggered_ || params.value != 1) return;
  triggered_ = true;
  if (bridgeAnimator_) bridgeAnimator_->SetTrigger("ButtonPressed");
}

}  // namespace cr
