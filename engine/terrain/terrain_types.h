#pragma once

namespace cr {

class TypeRegistry;

/// Registers the terrain components (TerrainShape) and their fields.
void RegisterTerrainTypes(TypeRegistry& registry);

}  // namespace cr
