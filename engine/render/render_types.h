#pragma once

namespace cr {

class TypeRegistry;

/// Registers the rendering components (Camera, SpriteRenderer, TerrainRenderer, ParticleEmitter, ParallaxLayer,
/// SkyGradient) and their fields.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace cr
