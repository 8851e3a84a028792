/*
 * Holds the layer collision matrix and forwards spatial queries to the current world. The matrix
 * lives outside any world and is kept symmetric: each edit writes both layers' rows, then notifies
 * WorldImpl. Queries made without a current world return an empty result instead of failing.
 */
#include "engine/physics/physics_2d.h"

#include <array>
#include <string>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/physics/world_impl.h"

namespace cr {
namespace {

// Row i holds the layers that layer i collides with; everything collides until told otherwise.
std::array<unsigned, Layers::kCount>& Matrix() {
  // Filled on first use, so even a caller running during static initialisation finds a complete
  // matrix.
  static std::array<unsigned, Layers::kCount> matrix = [] {
    std::array<unsigned, Layers::kCount> all;
    all.fill(Physics2D::kAllLayers);
    return all;
  }();
  return matrix;
}

bool IsLayer(int layer) { return layer >= 0 && layer < Layers::kCount; }

}  // namespace

// Ignoring layers 2 and 5 clears bit 5 in row 2 and bit 2 in row 5. With equal layers both writes
// touch the same bit, which is harmless.
void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!IsLayer(layerA) || !IsLayer(layerB)) {
    // Names one bad layer: B when A is valid, otherwise A, even if both are wrong.
    Log::Error("IgnoreLayerCollision: no layer " + std::to_string(IsLayer(layerA) ? layerB : layerA));
    return;
  }
  auto& matrix = Matrix();
  const auto a = static_cast<std::size_t>(layerA);
  const auto b = static_cast<std::size_t>(layerB);
  if (ignore) {
    matrix[a] &= ~(1u << layerB);
    matrix[b] &= ~(1u << layerA);
  } else {
    matrix[a] |= 1u << layerB;
    matrix[b] |= 1u << layerA;
  }
  physics_detail::WorldImpl::LayerMatrixChanged();
}

// One row is enough because the matrix is symmetric. An unknown layer gives false, the same answer
// as a pair that collides.
bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
  return IsLayer(layerA) && IsLayer(layerB) && !((GetLayerCollisionMask(layerA) >> layerB) & 1u);
}

// An unknown layer gets an empty mask, so it collides with nothing.
unsigned Physics2D::GetLayerCollisionMask(int layer) {
  return IsLayer(layer) ? Matrix()[static_cast<std::size_t>(layer)] : 0u;
}

std::optional<RaycastHit2D> Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, unsigned layerMask) {
  auto* world = physics_detail::WorldImpl::Current();
  return world ? world->Raycast(origin, direction, distance, layerMask) : std::nullopt;
}

Collider2D* Physics2D::OverlapCircle(Vec2 centre, float radius, unsigned layerMask) {
  auto* world = physics_detail::WorldImpl::Current();
  return world ? world->OverlapCircle(centre, radius, layerMask) : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 centre, float radius, unsigned layerMask) {
  auto* world = physics_detail::WorldImpl::Current();
  return world ? world->OverlapCircleAll(centre, radius, layerMask) : std::vector<Collider2D*>{};
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, unsigned layerMask) {
  auto* world = physics_detail::WorldImpl::Current();
  return world ? world->OverlapPoint(point, layerMask) : nullptr;
}

}  // namespace cr
