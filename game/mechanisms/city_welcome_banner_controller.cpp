#include "game/mechanisms/city_welcome_banner_controller.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"
#include "engine/physics/edge_collider_2d.h"

namespace cr {

void CityWelcomeBannerController::OnStart() { animator_.Reset(GetComponent<Animator>()); }

void CityWelcomeBannerController::OnTriggerEnter(Collider2D& /*other*/) {
  // The solid edge only: the trigger that called us stays. A removal asked for earlier in this
  // frame is still pending, so it is not asked for twice.
  for (EdgeCollider2D* edge : gameObject().GetComponents<EdgeCollider2D>()) {
    if (edge->isTrigger || edge->IsDestroying()) continue;
    Destroy(*edge);
    break;
  }
  Log::Info("Triggered collapsible!");
  if (animator_) animator_->SetTrigger("Collapse");
}

void CityWelcomeBannerController::Bind(TypeBuilder<CityWelcomeBannerController>& /*type*/) {}

}  // namespace cr
