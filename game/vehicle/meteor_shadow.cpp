/*
 * Marks the ground below the point a meteor dives at, growing and darkening the mark as the meteor
 * nears, then fading it after the hit. Each late pass reads the state and attack point of the
 * `Meteor` found at or above this object. `fall_` holds the dive's starting distance, and zero
 * means the ground has yet to be found; `Hide` resets it between dives.
 */
#include "game/vehicle/meteor_shadow.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/type_registry.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/vehicle/meteor.h"

namespace cr {
namespace {

/// The ground is looked for this far above and below the point the meteor dives at.
constexpr float kLookAbove = 10.0f;
constexpr float kLookDepth = 40.0f;
/// Share of its opacity the mark keeps each frame once the meteor has struck.
constexpr float kFade = 0.8f;

}  // namespace

void MeteorShadow::OnCreate() {
  meteor_ = gameObject().GetComponentInParent<Meteor>();
  sprite_ = GetComponent<SpriteRenderer>();
  Hide();
}

void MeteorShadow::Hide() {
  fall_ = 0;
  if (sprite_) sprite_->color.a = 0;
}

void MeteorShadow::OnLateUpdate() {
  if (!meteor_ || !sprite_) return;
  const Vec2 strike(meteor_->attackPoint);
  const Vec2 here(meteor_->transform().position());
  // Set in world space each pass, which cancels the spin inherited from the meteor.
  transform().SetRotation(Quat(1, 0, 0, 0));
  switch (meteor_->state) {
    case MeteorState::Attacking: {
      if (fall_ == 0) {
        const unsigned ground = (1u << Layers::NameToLayer("Track")) | (1u << Layers::NameToLayer("Interactable"));
        // For a strike point at y 3 the ray runs from y 13 down to y -37. A miss leaves `fall_` at
        // zero, so the next pass tries again.
        const auto hit = Physics2D::Raycast(strike + Vec2(0, kLookAbove), {0, -1}, kLookAbove + kLookDepth, ground);
        if (!hit) return;
        ground_ = hit->point.y;
        // The floor keeps the division below valid and stops a zero from reading as "not found
        // yet".
        fall_ = std::max(glm::distance(here, strike), 0.001f);
      }
      // A dive that began 20 units away and has 5 left gives 1 - 5/20 = 0.75.
      const float progress = std::clamp(1.0f - glm::distance(here, strike) / fall_, 0.0f, 1.0f);
      transform().SetPosition({strike.x, ground_, 0});
      const float scale = smallest + (1.0f - smallest) * progress;
      transform().SetLocalScale({scale, scale, 1});
      sprite_->color.a = faintest + (darkest - faintest) * progress;
      return;
    }
    case MeteorState::HasHit:
    case MeteorState::PostAttacking:
      // Placed again because the rebounding meteor would carry the mark along.
      transform().SetPosition({strike.x, ground_, 0});
      sprite_->color.a *= kFade;
      return;
    case MeteorState::Idle:
    case MeteorState::HasFinished:
      Hide();
      return;
  }
}

void MeteorShadow::Bind(TypeBuilder<MeteorShadow>& type) { CR_FIELDS(type, smallest, faintest, darkest); }

}  // namespace cr
