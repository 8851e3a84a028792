/*
 * Turns the slider joint's limit state, polled each physics step, into single press and release
 * events. pressTriggered_ is the latch between the two: Pressed works only while it is clear and
 * Released only while it is set. A button at rest when the level starts therefore sends no 0.
 */
#include "game/mechanisms/button_control.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/physics/slider_joint_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/mechanisms/interactable_object_behavior.h"

namespace cr {

void ButtonControl::OnCreate() {
  sliderJoint_.Reset(gameObject().GetComponentInChildren<SliderJoint2D>());
  topRenderer_.Reset(GetComponent<SpriteRenderer>());
}

void ButtonControl::OnPhysicsStep() {
  if (!sliderJoint_) return;
  switch (sliderJoint_->limitState()) {
    case JointLimitState2D::LowerLimit:
      Pressed();
      break;
    case JointLimitState2D::UpperLimit:
      Released();
      break;
    default:
      // Half-way (or a locked joint): the last edge still holds.
      break;
  }
}

void ButtonControl::Pressed() {
  if (pressTriggered_) return;
  // Latched before the receivers are told, so a nested call to Pressed does nothing.
  pressTriggered_ = true;
  if (topRenderer_) topRenderer_->color = pressedColor;
  if (lightGlare) lightGlare->SetActive(true);
  if (pressSound) pressSound->Play();
  PerformPressActionWithState(1);
}

void ButtonControl::Released() {
  if (!pressTriggered_) return;
  pressTriggered_ = false;
  if (lightGlare) lightGlare->SetActive(false);
  if (topRenderer_) topRenderer_->color = releasedColor;
  PerformPressActionWithState(0);
}

// Sends the state without looking at the latch; a direct call neither changes pressTriggered_ nor
// is held back by it.
void ButtonControl::PerformPressActionWithState(int aState) {
  InteractableObjectBehavior::NotifyAll(eventReceivers, aState, gameObject());
}

void ButtonControl::Bind(TypeBuilder<ButtonControl>& type) {
  CR_FIELDS(type, eventReceivers, pressedColor, releasedColor, lightGlare, pressSound);
  CR_METHODS(type, Pressed, Released, PerformPressActionWithState);
}

}  // namespace cr
