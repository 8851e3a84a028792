/*
 * Enters the render components in the caller's registry, together with the SpriteShape enumeration
 * behind SpriteRenderer's shape field. It keeps no state of its own; everything it adds goes into
 * the registry passed in.
 */
#include "engine/render/render_types.h"

#include "engine/core/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/parallax_layer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sky_gradient.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/terrain_renderer.h"

namespace cr {

void RegisterRenderTypes(TypeRegistry& registry) {
  registry.Add<Camera>();
  CR_ENUM(registry, SpriteShape, Rectangle, Circle);
  registry.Add<SpriteRenderer>();
  registry.Add<TerrainRenderer>();
  registry.Add<ParticleEmitter>();
  registry.Add<ParallaxLayer>();
  registry.Add<SkyGradient>();
}

}  // namespace cr
