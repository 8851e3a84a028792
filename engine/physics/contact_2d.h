#pragma once
#include <array>

#include "engine/math/types.h"
#include "engine/physics/collider_2d.h"

namespace cr {

class Rigidbody2D;

/// A solid contact as one side sees it, handed to OnContactEnter/Stay/Exit.
struct Contact2D {
  /// The other side's collider and body (null when that collider is static on its own).
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  /// This side's collider.
  Collider2D* ownCollider = nullptr;
  /// World contact points; none on exit.
  std::array<Vec2, 2> points{};
  int pointCount = 0;
  /// Unit normal pointing from the other collider towards this one (zero on exit).
  Vec2 normal{0, 0};
  /// Velocity of the other side relative to this one at the first point, in m/s; on enter it is
  /// the velocity just before the impact.
  Vec2 relativeVelocity{0, 0};

  /// The other side's object: its name, tag and layer.
  GameObject& gameObject() const { return collider->gameObject(); }
  Vec2 point() const { return points[0]; }
};

}  // namespace cr
