#include "game/vehicle/hero_controller.h"

#include "engine/core/game_object.h"
#include "engine/physics/contact_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/services/localisation.h"
#include "game/level/game_manager.h"

namespace cr {

void HeroController::ShowMessage(const std::string& aMessage) {
  speechVisible = true;
  speechText = aMessage;
}

void HeroController::HideMessage() {
  speechText.clear();
  speechVisible = false;
}

void HeroController::ShowCollectiblesTip() {
  ShowMessage(Localisation::Shared().Get("cookie_tips"));
  collecibleTipPresented = true;
}

void HeroController::dropHero(Vec2 vehicleVelocity, float vehicleAngularVelocity) {
  dropped = true;
  if (spriteHero) spriteHero->SetActive(false);
  if (!ragdollHero) return;
  ragdollHero->transform().SetParent(nullptr);
  ragdollHero->SetActive(true);
  if (auto* body = ragdollHero->GetComponent<Rigidbody2D>()) {
    body->SetVelocity(vehicleVelocity);
    body->SetAngularVelocity(vehicleAngularVelocity);
  }
}

Routine HeroController::GetMOTD() { co_return; }

void HeroController::OnContactEnter(Contact2D& contact) {
  if (!dropped && gameManager_ && contact.gameObject().CompareTag("Terrain")) gameManager_->HeroHitTrack();
}

}  // namespace cr
