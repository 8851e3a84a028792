#include "engine/render/render_types.h"

#include "engine/core/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/terrain_renderer.h"

namespace cr {

void RegisterRenderTypes(TypeRegistry& registry) {
  registry.Register<Camera>("Camera")
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("backgroundColor", &Camera::backgroundColor);

  registry.RegisterEnum<SpriteShape>({"Rectangle", "Circle"});
  registry.Register<SpriteRenderer>("SpriteRenderer")
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("shape", &SpriteRenderer::shape)
      .Field("size", &SpriteRenderer::size)
      .Field("pivot", &SpriteRenderer::pivot)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY)
      .Field("sortingLayer", &SpriteRenderer::sortingLayer)
      .Field("sortingOrder", &SpriteRenderer::sortingOrder)
      .Field("textureOffset", &SpriteRenderer::textureOffset);

  registry.Register<TerrainRenderer>("TerrainRenderer")
      .Field("points", &TerrainRenderer::points)
      .Field("depth", &TerrainRenderer::depth)
      .Field("texture", &TerrainRenderer::texture)
      .Field("textureScale", &TerrainRenderer::textureScale)
      .Field("fillColor", &TerrainRenderer::fillColor)
      .Field("outlineColor", &TerrainRenderer::outlineColor)
      .Field("outlineWidth", &TerrainRenderer::outlineWidth)
      .Field("sortingLayer", &TerrainRenderer::sortingLayer)
      .Field("sortingOrder", &TerrainRenderer::sortingOrder);

  registry.Register<ParticleEmitter>("ParticleEmitter")
      .Field("sprite", &ParticleEmitter::sprite)
      .Field("emissionRate", &ParticleEmitter::emissionRate)
      .Field("lifetime", &ParticleEmitter::lifetime)
      .Field("startSpeed", &ParticleEmitter::startSpeed)
      .Field("direction", &ParticleEmitter::direction)
      .Field("spread", &ParticleEmitter::spread)
      .Field("startSize", &ParticleEmitter::startSize)
      .Field("endSize", &ParticleEmitter::endSize)
      .Field("startColor", &ParticleEmitter::startColor)
      .Field("endColor", &ParticleEmitter::endColor)
      .Field("gravityScale", &ParticleEmitter::gravityScale)
      .Field("maxParticles", &ParticleEmitter::maxParticles)
      .Field("worldSpace", &ParticleEmitter::worldSpace)
      .Field("emitting", &ParticleEmitter::emitting)
      .Field("sortingLayer", &ParticleEmitter::sortingLayer)
      .Field("sortingOrder", &ParticleEmitter::sortingOrder)
      .Method("Play", &ParticleEmitter::Play)
      .Method("Stop", &ParticleEmitter::Stop);
}

}  // namespace cr
