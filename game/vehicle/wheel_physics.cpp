#include "game/vehicle/wheel_physics.h"

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/type_registry.h"

namespace cr {
namespace {

constexpr float kGroundedDistance = 2.0f;

}  // namespace

void WheelPhysics::OnCreate() { layerMask = Layers::GetMask({"Track", "Interactable"}); }

bool WheelPhysics::IsGrounded() {
  const Vec3 origin = transform().position();
  // "Down" as the vehicle sees it, so a tilted vehicle probes along its own axis.
  const Transform* vehicle = transform().parent();
  const Vec3 down = -(vehicle ? vehicle->up() : Vec3(0, 1, 0));
  hit = Physics2D::Raycast(Vec2(origin), Vec2(down), Physics2D::kUnlimited, layerMask);
  if (hit) distanceToGround = hit->distance;
  return distanceToGround <= kGroundedDistance;
}

void WheelPhysics::Bind(TypeBuilder<WheelPhysics>& /*type*/) {}

}  // namespace cr
