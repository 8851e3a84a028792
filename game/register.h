#pragma once

namespace cr {

class TypeRegistry;

/// The one list of the game's component types, structs and enums.
void RegisterGameTypes(TypeRegistry& registry);
/// The engine's types and the game's: everything a scene file may name.
void RegisterAllTypes(TypeRegistry& registry);

}  // namespace cr
