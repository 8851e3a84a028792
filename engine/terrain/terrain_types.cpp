/*
 * Adds the terrain component to the registry the caller passes in.
 */
#include "engine/terrain/terrain_types.h"

#include "engine/core/type_registry.h"
#include "engine/terrain/terrain_shape.h"

namespace cr {

void RegisterTerrainTypes(TypeRegistry& registry) { registry.Add<TerrainShape>(); }

}  // namespace cr
