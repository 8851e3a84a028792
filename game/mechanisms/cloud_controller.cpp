/*
 * Moves the clouds in OnUpdate and wraps them in OnLateUpdate, working on the positions of the
 * transforms themselves and keeping no state of its own.
 */
#include "game/mechanisms/cloud_controller.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"

namespace cr {

namespace {
constexpr float kWrapBeyondX = 6.5f;
constexpr float kReenterX = -7.0f;
}  // namespace

void CloudController::OnUpdate() {
  const float dt = Time::deltaTime();
  // The shorter list sets the end: with three clouds and two velocities the third stands still.
  for (std::size_t i = 0; i < clouds.size() && i < velocities.size(); ++i) {
    if (!clouds[i]) continue;
    Vec3 position = clouds[i]->position();
    position.x += dt * velocities[i];
    clouds[i]->SetPosition(position);
  }
}

void CloudController::OnLateUpdate() {
  for (const ObjectRef<Transform>& cloud : clouds) {
    if (!cloud) continue;
    Vec3 position = cloud->position();
    if (position.x <= kWrapBeyondX) continue;
    // The overshoot is dropped: a cloud at 6.6 restarts at exactly −7, not −6.9.
    position.x = kReenterX;
    cloud->SetPosition(position);
  }
}

void CloudController::Bind(TypeBuilder<CloudController>& type) { CR_FIELDS(type, clouds, velocities); }

}  // namespace cr
