#include "game/vehicle/recovery_spot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "game/vehicle/fall_out_zone.h"

namespace cr {
namespace {

constexpr Vec2 kStraightLift{0, 5};

/// The upright rover as circles about its body's centre: both wheels, the body, the rider.
struct Circle {
  Vec2 centre;
  float radius;
};
constexpr std::array<Circle, 4> kFootprint{
    {{{-0.85f, -0.55f}, 0.52f}, {{0.85f, -0.55f}, 0.52f}, {{0.0f, 0.0f}, 1.15f}, {{-0.1f, 0.9f}, 0.7f}}};
/// In front of the nose once it has come down: a wall here would flip it again.
constexpr Circle kRoomAhead{{2.6f, 0.3f}, 0.7f};
constexpr std::array<float, 2> kWheelsX{-0.85f, 0.85f};
constexpr float kWheelCentreBelow = 0.55f;
/// From the wheels' lowest points on the ground to the body's centre.
constexpr float kRideHeight = 1.05f;
/// The body's centre over the ground it is set down on, before the lift's rounding (below).
constexpr float kStandHeight = 1.65f;
/// The lift stops once the body's height rounds to the target's: up to half a unit short.
constexpr float kRounding = 0.5f;
/// Wheels further apart in height than this land on a step, not on the ground.
constexpr float kLevelTolerance = 1.2f;
/// Below the wheels the ground must come within this.
constexpr float kLongestDrop = 8.0f;
/// How far back the search goes, in what steps, and how far above and below the rover it looks.
constexpr float kSearchBack = 40.0f;
constexpr float kSearchStep = 0.5f;
constexpr float kSearchAbove = 60.0f;
constexpr float kSearchBelow = 25.0f;
/// A ray cast on from just past a surface it has hit.
constexpr float kPastSurface = 0.01f;

unsigned GroundLayers() { return (1u << Layers::NameToLayer("Track")) | (1u << Layers::NameToLayer("Interactable")); }

unsigned SolidLayers() { return Physics2D::kAllLayers & ~(1u << Layers::NameToLayer("Hero")); }

class Search {
 public:
  explicit Search(const std::vector<const Rigidbody2D*>& own) : own_(own) {}

  /// Whether the rover, lifted towards `target` from `from`, fits wherever the lift may stop, comes
  /// down level on ground, with room in front of its nose there, and not in a fall-out pit.
  bool Fits(Vec2 from, Vec2 target) const {
    const float rounded = std::round(target.y);
    const float stop = from.y < target.y ? rounded - kRounding : rounded + kRounding;
    for (const float y : {stop, target.y}) {
      const Vec2 at(target.x, y);
      for (const Circle& circle : kFootprint)
        if (Blocked(at + circle.centre, circle.radius)) return false;
      if (InsideGround(at) || OverFallOut(at)) return false;
    }
    // Both wheels come down on ground, at about the same height.
    float highest = -std::numeric_limits<float>::infinity();
    std::array<float, 2> ground{};
    for (std::size_t i = 0; i < kWheelsX.size(); ++i) {
      const Vec2 wheel(target.x + kWheelsX[i], std::min(stop, target.y) - kWheelCentreBelow);
      const auto hit = Physics2D::Raycast(wheel, {0, -1}, kLongestDrop, GroundLayers());
      if (!hit) return false;
      ground[i] = hit->point.y;
      highest = std::max(highest, hit->point.y);
    }
    if (std::abs(ground[0] - ground[1]) > kLevelTolerance) return false;
    const Vec2 ahead = Vec2(target.x, highest + kRideHeight) + kRoomAhead.centre;
    return !Blocked(ahead, kRoomAhead.radius) && !InsideGround(ahead);
  }

  /// The heights of the surfaces under x that have room above them, from the top down: where an
  /// edge is crossed into the ground, or a shape's top (a platform, a deck) is met from above.
  std::vector<float> SurfacesUnder(float x, float top, float bottom) const {
    std::vector<float> surfaces;
    bool inside = false;
    Vec2 from(x, top);
    while (from.y > bottom) {
      const auto hit = Physics2D::Raycast(from, {0, -1}, from.y - bottom, GroundLayers());
      if (!hit) break;
      const bool edge = dynamic_cast<const EdgeCollider2D*>(hit->collider) != nullptr;
      if (!inside) surfaces.push_back(hit->point.y);
      if (edge) inside = !inside;
      from = {x, hit->point.y - kPastSurface};
    }
    return surfaces;
  }

 private:
  bool Blocked(Vec2 centre, float radius) const {
    for (const Collider2D* collider : Physics2D::OverlapCircleAll(centre, radius, SolidLayers()))
      if (std::find(own_.begin(), own_.end(), collider->attachedRigidbody()) == own_.end()) return true;
    return false;
  }

  /// Inside a closed shape or under the ground: an odd number of edges above the point.
  bool InsideGround(Vec2 at) const {
    int crossings = 0;
    Vec2 from = at;
    while (const auto hit = Physics2D::Raycast(from, {0, 1}, kSearchAbove, GroundLayers())) {
      if (dynamic_cast<const EdgeCollider2D*>(hit->collider)) ++crossings;
      from = {at.x, hit->point.y + kPastSurface};
    }
    return crossings % 2 == 1;
  }

  /// A fall-out zone between the spot and the ground it would come down on.
  static bool OverFallOut(Vec2 at) {
    const auto ground = Physics2D::Raycast(at, {0, -1}, kLongestDrop, GroundLayers());
    const float drop = ground ? ground->distance : kLongestDrop;
    const bool hitTriggers = Physics2D::queriesHitTriggers;
    Physics2D::queriesHitTriggers = true;
    bool found = false;
    for (float depth = 0; depth <= drop && !found; depth += 1.0f)
      for (const Collider2D* zone : Physics2D::OverlapCircleAll(at - Vec2(0, depth), 1.0f, Physics2D::kAllLayers))
        if (zone->isTrigger && zone->gameObject().GetComponent<FallOutZone>()) found = true;
    Physics2D::queriesHitTriggers = hitTriggers;
    return found;
  }

  const std::vector<const Rigidbody2D*>& own_;
};

}  // namespace

Vec2 FindRecoverySpot(Vec2 stuck, const std::vector<const Rigidbody2D*>& own) {
  const Search search(own);
  const Vec2 straight = stuck + kStraightLift;
  if (search.Fits(stuck, straight)) return straight;
  std::optional<Vec2> best;
  float bestDistance = 0;
  for (float back = 0; back <= kSearchBack; back += kSearchStep) {
    // Further back than the best so far cannot be nearer.
    if (best && back > bestDistance) break;
    const float x = stuck.x - back;
    for (const float surface : search.SurfacesUnder(x, stuck.y + kSearchAbove, stuck.y - kSearchBelow)) {
      // A whole unit, so that wherever the lift's rounding stops it the wheels are clear.
      const Vec2 spot(x, std::ceil(surface + kStandHeight));
      const float distance = glm::distance(spot, straight);
      if ((!best || distance < bestDistance) && search.Fits(stuck, spot)) {
        best = spot;
        bestDistance = distance;
      }
    }
  }
  return best.value_or(straight);
}

}  // namespace cr
