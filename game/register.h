#pragma once
#include <string_view>

namespace cr {

class TypeRegistry;

/// Groups the game's types are added under, for tools that pick objects out by what they carry
/// (the panorama marks them): what the player works or rides on the track, and where a level ends.
inline constexpr std::string_view kMechanismGroup = "mechanism";
inline constexpr std::string_view kLevelEndGroup = "level end";

/// The one list of the game's component types, structs and enums.
void RegisterGameTypes(TypeRegistry& registry);
/// The engine's types and the game's: everything a scene file may name.
void RegisterAllTypes(TypeRegistry& registry);

}  // namespace cr
