#pragma once

namespace cr {

class TypeRegistry;

/// The game's physics layers.
inline constexpr int kLayerHero = 8;
inline constexpr int kLayerTrack = 9;
inline constexpr int kLayerInteractable = 10;

/// Registers every game component (and names the game's layers).
void RegisterGameTypes(TypeRegistry& registry);
/// The engine's components and the game's: everything a scene file may name.
void RegisterAllTypes(TypeRegistry& registry);
/// The game's physics layer matrix; call once at start-up.
void SetupGameLayers();

}  // namespace cr
