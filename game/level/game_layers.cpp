#include "game/level/game_layers.h"

#include "engine/core/layers.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/sorting_layers.h"

namespace cr {

void SetupGameLayers() {
  Layers::Define(kLayerHero, "Hero");
  Layers::Define(kLayerTrack, "Track");
  Layers::Define(kLayerInteractable, "Interactable");
  // Scenery behind the vehicle stays on "Default"; what must pass in front of it (elevator walls) goes on "Vehicle".
  SortingLayers::Define({"Default", "Vehicle"});
  // The hero's ragdoll parts and the rider must not push each other apart.
  Physics2D::IgnoreLayerCollision(kLayerHero, kLayerHero);
}

}  // namespace cr
