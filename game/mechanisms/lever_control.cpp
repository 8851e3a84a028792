/*
 * Turns a vehicle touch into a toggle: OnTriggerEnter filters the visitor and checks the one-shot
 * flag, then PerformToggle flips the state and passes it on to the animation, the sound and the
 * receivers.
 */
#include "game/mechanisms/lever_control.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider_2d.h"
#include "game/mechanisms/interactable_object_behavior.h"

namespace cr {

namespace {
constexpr const char* kOpened = "opened";
}

void LeverControl::OnStart() {
  animator_.Reset(GetComponent<Animator>());
  // Shows the starting position; the Animator is optional.
  if (animator_) animator_->SetBool(kOpened, isOpened_);
}

void LeverControl::OnTriggerEnter(Collider2D& other) {
  const GameObject& object = other.gameObject();
  // Only the vehicle itself: its wheels and rider carry other names.
  if (hasTriggered_ || !object.CompareTag("Player") || object.name != "Player") return;
  PerformToggle();
}

void LeverControl::PerformToggle() {
  // Set here rather than in OnTriggerEnter, so a toggle made through EditorTrigger or a direct
  // call also uses up the vehicle's touch.
  hasTriggered_ = true;
  isOpened_ = !isOpened_;
  if (animator_) animator_->SetBool(kOpened, isOpened_);
  if (toggleSound) toggleSound->Play();
  InteractableObjectBehavior::NotifyAll(eventReceivers, isOpened_ ? 1 : 0, gameObject());
}

void LeverControl::EditorTrigger() { PerformToggle(); }

void LeverControl::Bind(TypeBuilder<LeverControl>& type) {
  CR_FIELDS(type, eventReceivers, toggleSound);
  CR_METHODS(type, PerformToggle, EditorTrigger);
}

}  // namespace cr
