#pragma once

namespace cr {

/// The game's physics layers.
inline constexpr int kLayerHero = 8;
inline constexpr int kLayerTrack = 9;
inline constexpr int kLayerInteractable = 10;

/// Names the game's physics and sorting layers and sets the layer collision matrix; call once at
/// start-up, before the first scene loads.
void SetupGameLayers();

}  // namespace cr
