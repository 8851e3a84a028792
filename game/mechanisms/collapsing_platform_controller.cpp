/*
 * Holds the listed bodies kinematic from creation, and on the first touch by the player schedules
 * the switch to dynamic. There is no separate flag for having fallen: the first body's kinematic
 * state tells.
 */
#include "game/mechanisms/collapsing_platform_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"
#include "engine/physics/contact_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace cr {

void CollapsingPlatformController::OnCreate() {
  heroCollided_ = false;
  MakeKinematic();
}

void CollapsingPlatformController::OnContactEnter(Contact2D& contact) {
  // Later touches are ignored, so they neither restart the countdown nor schedule a second fall.
  if (heroCollided_ || !contact.gameObject().CompareTag("Player")) return;
  heroCollided_ = true;
  // The method is given by name, so this string must change along with MakeDynamic.
  Invoke("MakeDynamic", collapseTime);
}

void CollapsingPlatformController::MakeKinematic() { SetBodiesKinematic(true); }

void CollapsingPlatformController::MakeDynamic() {
  SetBodiesKinematic(false);
  gameObject().layer = Layers::NameToLayer("Default");
  if (collapseSound) collapseSound->Play();
}

void CollapsingPlatformController::SetBodiesKinematic(bool kinematic) {
  for (const ObjectRef<Rigidbody2D>& body : collapsibleBodies)
    if (body) body->SetKinematic(kinematic);
}

void CollapsingPlatformController::OnBecameInvisible() {
  if (collapsibleBodies.empty() || !collapsibleBodies.front()) return;
  // Going out of view before the fall changes nothing, as the first body is still kinematic then.
  if (!collapsibleBodies.front()->isKinematic()) Destroy(*this);
}

void CollapsingPlatformController::Bind(TypeBuilder<CollapsingPlatformController>& type) {
  CR_FIELDS(type, collapsibleBodies, collapseTime, collapseSound);
  CR_METHODS(type, MakeKinematic, MakeDynamic);
}

}  // namespace cr
