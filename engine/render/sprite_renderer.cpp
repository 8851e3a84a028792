/*
 * Places points of a sprite's rectangle in the world, numbers renderers as they are constructed
 * and binds their scene fields.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/transform.h"
#include "engine/core/type_registry.h"

namespace cr {
namespace {
std::uint64_t renderersMade = 0;
}  // namespace

SpriteRenderer::SpriteRenderer() : creationIndex_(renderersMade++) {}

Vec3 SpriteRenderer::RectanglePoint(float s, float t) const {
  // With pivot.x 0.5 and size.x 2, s = 1 gives x = 1, or -1 under flipX.
  Vec3 local{(s - pivot.x) * size.x, (t - pivot.y) * size.y, 0.0f};
  if (flipX) local.x = -local.x;
  if (flipY) local.y = -local.y;
  return transform().TransformPoint(local);
}

void SpriteRenderer::Bind(TypeBuilder<SpriteRenderer>& type) {
  CR_FIELDS(type, shape, size, pivot, color, flipX, flipY, sortingLayer, sortingOrder, textureOffset);
  CR_ASSET_FIELDS(type, Art, sprite);
}

}  // namespace cr
