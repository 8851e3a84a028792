#pragma once
#include <limits>
#include <optional>
#include <vector>

#include "engine/math/types.h"

namespace cr {

class Collider2D;
class Rigidbody2D;

/// What a ray cast hit.
struct RaycastHit2D {
  Vec2 point{0, 0};
  /// Surface normal at the hit, facing the ray.
  Vec2 normal{0, 0};
  /// From the origin to the hit, in metres.
  float distance = 0;
  /// distance / the cast length (for an unlimited ray, the length it was capped to).
  float fraction = 0;
  Collider2D* collider = nullptr;
  /// The collider's body; null for a collider that is static on its own.
  Rigidbody2D* rigidbody = nullptr;
};

/// Project-wide 2D physics settings (the layer collision matrix) and queries against the current
/// world (PhysicsWorld::Current()). Queries see the poses of the last step and colliders made since.
class Physics2D {
 public:
  static constexpr unsigned kAllLayers = 0xFFFFFFFFu;
  static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

  /// Whether ray casts and overlap queries report trigger colliders (off by default).
  static inline bool queriesHitTriggers = false;

  /// Stops (or restores) collisions between two layers, both ways; applies before the next step,
  /// contacts already touching included.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  /// Bits of the layers that `layer` collides with.
  static unsigned GetLayerCollisionMask(int layer);

  /// The closest collider on the ray from `origin` along `direction` (any length but zero) within
  /// `distance` metres, on a layer of `layerMask`. An unlimited ray is cut at the world's extent.
  /// A ray that starts inside a shape does not hit that shape.
  static std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance = kUnlimited,
                                             unsigned layerMask = kAllLayers);
  /// A collider overlapping the circle (the earliest made when several do), or null.
  static Collider2D* OverlapCircle(Vec2 centre, float radius, unsigned layerMask = kAllLayers);
  /// Every collider overlapping the circle, the earliest made first.
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 centre, float radius, unsigned layerMask = kAllLayers);
  /// A collider containing the point (the earliest made when several do), or null. Edges contain no points.
  static Collider2D* OverlapPoint(Vec2 point, unsigned layerMask = kAllLayers);
};

}  // namespace cr
