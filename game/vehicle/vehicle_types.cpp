/*
 * Publishes the vehicle's components to the type registry under string names and sets the one
 * collision rule the vehicle needs. Registration pairs each string with a member pointer, so code
 * holding only a name can reach the member. Neither function keeps state of its own: one writes to
 * the registry it is given, the other to the physics layer settings.
 */
#include "game/vehicle/vehicle_types.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/type_registry.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/wheel_joint_2d.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "game/mechanisms/end_station_cotnroller.h"
#include "game/mechanisms/level_end_rocket_controller.h"
#include "game/register.h"
#include "game/vehicle/vehicle_physics.h"
#include "game/vehicle/wheel_physics.h"

namespace cr {

void RegisterVehicleTypes(TypeRegistry& registry) {
  // The names carry no values, so they are matched by position: "shouldRestore" is third and
  // stands for 2. A new state needs its name at the same place here.
  registry.RegisterEnum<stuckState>({"free", "stuck", "shouldRestore", "restoring"});
  // Scene fields only; run-time state such as currentState, isPaused and the saved velocities is
  // left out. The compiler checks the member pointers but not the strings, so renaming a member
  // leaves its registered name unchanged.
  registry.Register<VehiclePhysics>("VehiclePhysics")
      .Field("frontWheel", &VehiclePhysics::frontWheel)
      .Field("rearWheel", &VehiclePhysics::rearWheel)
      .Field("frontWheelPhysics", &VehiclePhysics::frontWheelPhysics)
      .Field("rearWheelPhysics", &VehiclePhysics::rearWheelPhysics)
      .Field("thrustersAnimator", &VehiclePhysics::thrustersAnimator)
      .Field("motorIdleAudioSource", &VehiclePhysics::motorIdleAudioSource)
      .Field("motorRevAudioSource", &VehiclePhysics::motorRevAudioSource)
      .Field("thrusterAudioSource", &VehiclePhysics::thrusterAudioSource)
      .Field("frontThruster", &VehiclePhysics::frontThruster)
      .Field("rearThruster", &VehiclePhysics::rearThruster)
      .Field("brakeLight", &VehiclePhysics::brakeLight)
      .Field("reverseLight", &VehiclePhysics::reverseLight)
      .Field("downForce", &VehiclePhysics::downForce)
      .Field("centerOfMass", &VehiclePhysics::centerOfMass)
      .Field("lightFadeDuration", &VehiclePhysics::lightFadeDuration)
      .Field("maxRPM", &VehiclePhysics::maxRPM)
      .Field("maxReverseRPM", &VehiclePhysics::maxReverseRPM)
      .Field("slowestVelocity", &VehiclePhysics::slowestVelocity)
      .Field("tiltTorque", &VehiclePhysics::tiltTorque)
      .Field("reverseTiltTorque", &VehiclePhysics::reverseTiltTorque)
      .Method("ReachedEnd", &VehiclePhysics::ReachedEnd)
      .Method("ReachedEndStop", &VehiclePhysics::ReachedEndStop)
      .Method("RestoreStuckVehicle", &VehiclePhysics::RestoreStuckVehicle)
      .Method("HandleEndInput", &VehiclePhysics::HandleEndInput);
  // No fields to list: the probe sets its layer mask in OnCreate and keeps its last hit private.
  registry.Register<WheelPhysics>("WheelPhysics");
  registry.Register<EndStationCotnroller>("EndStationCotnroller");
  registry.Register<LevelEndRocketController, EndStationCotnroller>("LevelEndRocketController")
      .Field("rocketAnimator", &LevelEndRocketController::rocketAnimator);
}

// Passing one layer twice switches off contacts between two colliders that are both on it; pairs
// with other layers keep their settings.
void SetupVehicleLayers() { Physics2D::IgnoreLayerCollision(kLayerHero, kLayerHero); }

}  // namespace cr
