#include "app/vehicle_trace.h"

#include <cstdio>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/vehicle/vehicle_physics.h"

namespace cr {

void VehicleTrace::AfterFrame(long long frame) {
  if (frame % 60 != 0) return;
  const auto* vehicle = Runtime::Current().FindObjectOfType<VehiclePhysics>();
  if (!vehicle) return;
  const Vec3 at = vehicle->transform().position();
  const auto* body = vehicle->gameObject().GetComponent<Rigidbody2D>();
  const float speed = body ? glm::length(body->velocity()) : 0.0f;
  std::printf("t %5.1f  x %7.1f  y %6.1f  speed %5.1f  angle %5.0f %s\n", static_cast<double>(frame) / 60.0, at.x, at.y,
              speed, vehicle->GetRotation(), vehicle->IsGrounded() ? "ground" : "air");
}

}  // namespace cr
