#pragma once

namespace cr {

class TypeRegistry;

/// Registers the rendering components (Camera, SpriteRenderer, TerrainRenderer, ParticleEmitter) and their fields.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace cr
