/*
 * Prints a running trace to stdout: a line for a newly taken cookie on whichever frame it is
 * noticed, and a line on the vehicle every 60 frames. Times are worked out from the frame number
 * at 60 frames a second, not read from a clock, so frame 90 is 1.5 s.
 */
#include "app/vehicle_trace.h"

#include <cstdio>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/level/collectible.h"
#include "game/vehicle/vehicle_physics.h"

namespace cr {

void VehicleTrace::ReportCookies(double seconds) {
  for (const Collectible* cookie : Runtime::Current().FindObjectsOfType<Collectible>()) {
    if (!cookie->isCollected) continue;
    const Transform* holder = cookie->transform().parent();
    const std::string& name = holder ? holder->gameObject().name : cookie->gameObject().name;
    // A collected cookie is met again on later frames; insert succeeds only for a new name, which
    // keeps it to one line.
    if (taken_.insert(name).second) std::printf("t %5.1f  cookie %s taken\n", seconds, name.c_str());
  }
}

void VehicleTrace::AfterFrame(long long frame) {
  ReportCookies(static_cast<double>(frame) / 60.0);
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
