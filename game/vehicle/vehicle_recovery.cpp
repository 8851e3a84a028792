// VehiclePhysics: stuck recovery, freezing, elevator capture, the end-zone roll and the loss.
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/angles.h"
#include "engine/math/quaternions.h"
#include "engine/math/rounding.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/level/game_manager.h"
#include "game/vehicle/recovery_spot.h"
#include "game/vehicle/vehicle_physics.h"
#include "game/vehicle/wheel_physics.h"

namespace cr {
namespace {

constexpr float kStuckTiltMin = 70.0f;
constexpr float kStuckTiltMax = 300.0f;
constexpr float kStuckSpeed = 5.0f;
constexpr float kStuckSeconds = 3.0f;
/// Slower than this with gas held counts as going nowhere.
constexpr float kStalledSpeed = 0.5f;
/// Within this in x of a recovery spot back along the track the lift is over.
constexpr float kArrived = 0.05f;
// Per frame, so the animation's pace follows the 60 fps target.
constexpr float kLiftRate = 0.1f;
constexpr float kRightingRate = 0.25f;
constexpr float kElevatorTolerance = 0.5f;
constexpr float kCreep = 0.1f;
/// Seconds the engine and thruster loops take to fall silent once the vehicle switches itself off.
constexpr float kSwitchOffFade = 0.5f;

}  // namespace

void VehiclePhysics::DetectStuck() {
  const float rotation = GetRotation();
  const bool tilted = rotation > kStuckTiltMin && rotation < kStuckTiltMax;
  const float speed = glm::length(GetVelocity());
  const bool tiltedAndSlow = tilted && speed < kStuckSpeed;
  if (tiltedAndSlow) {
    if (currentState == stuckState::stuck) {
      if (stuckCounter >= kStuckSeconds) {
        currentState = stuckState::shouldRestore;
        stuckCounter = 0;
      } else {
        stuckCounter += Time::deltaTime();
      }
    } else if (currentState == stuckState::free) {
      currentState = stuckState::stuck;
    }
    stalledCounter = 0;
    return;
  }
  // Upright but going nowhere under full gas (hung on a lip, wedged under a deck): the same offer,
  // or the player could neither go on nor lose.
  const bool held = isCapturedByElevator || isEnteringElevator || isPaused || reachedEnd;
  if (userControlGas && missionStarted && !held && speed < kStalledSpeed) {
    stalledCounter += Time::deltaTime();
    if (stalledCounter >= kStuckSeconds && currentState != stuckState::restoring) {
      currentState = stuckState::shouldRestore;
      offeredWhileStalled = true;
    }
    return;
  }
  stalledCounter = 0;
  // An offer of recovery is withdrawn once the rover has righted itself, or, when it came from a
  // stall, once the rover gets going again.
  const bool withdrawn =
      currentState == stuckState::shouldRestore && (offeredWhileStalled ? speed >= kStalledSpeed : !tilted);
  if (stuckCounter > 0 || withdrawn) {
    stuckCounter = 0;
    currentState = stuckState::free;
    offeredWhileStalled = false;
  }
}

void VehiclePhysics::RestoreStuckVehicle() {
  stuckPosition = Vec2(transform().position());
  std::vector<const Rigidbody2D*> own;
  for (const ObjectRef<Rigidbody2D>& body : vehicleBodies) own.push_back(body.Get());
  // Not blindly five units up: lifted into a ledge or a rock, the rover would sit there for ever.
  recoveryTarget = FindRecoverySpot(stuckPosition, own);
  frontWheelStuckPosition = Vec2(frontWheelPhysics->transform().localPosition());
  rearWheelStuckPosition = Vec2(rearWheelPhysics->transform().localPosition());
  PauseVehicle();
  // A count left running would send the state back to free as the body turns upright, with the
  // body still frozen in mid-air.
  stuckCounter = 0;
  stalledCounter = 0;
  offeredWhileStalled = false;
  currentState = stuckState::restoring;
}

void VehiclePhysics::AnimateRecovery() {
  const Vec2 target = recoveryTarget;
  const Vec2 position(transform().position());
  // The lift ends within the target's rounding interval, usually short of the full height; a
  // spot back along the track is reached in x as well.
  if (RoundToInt(position.y) != RoundToInt(target.y) || std::abs(position.x - target.x) >= kArrived) {
    transform().SetPosition(Vec3(position + (target - position) * kLiftRate, 0));
    return;
  }
  // Measured either way round from upright: a parent's rotation can leave the read-out just under
  // 360 for ever, which is upright too.
  if (RoundToInt(DeltaAngle(0, GetRotation())) != 0) {
    transform().SetRotation(Nlerp(transform().rotation(), Quat(1, 0, 0, 0), kRightingRate));
    frontWheelPhysics->transform().SetLocalPosition(Vec3(frontWheelStuckPosition, 0));
    rearWheelPhysics->transform().SetLocalPosition(Vec3(rearWheelStuckPosition, 0));
    return;
  }
  currentState = stuckState::free;
  ResumeVehicle();
}

void VehiclePhysics::PauseVehicle() {
  if (isPaused) return;
  for (std::size_t i = 0; i < vehicleBodies.size(); ++i) {
    Rigidbody2D* body = vehicleBodies[i].Get();
    if (!body) continue;
    // Read before sleeping: a sleeping body loses its velocities.
    lastKnownVelocities[i] = body->velocity();
    lastKnownAngularVelocities[i] = body->angularVelocity();
    body->Sleep();
    body->SetKinematic(true);
  }
  isPaused = true;
}

void VehiclePhysics::ResumeVehicle() {
  if (!isPaused) return;
  for (std::size_t i = 0; i < vehicleBodies.size(); ++i) {
    Rigidbody2D* body = vehicleBodies[i].Get();
    if (!body) continue;
    body->SetKinematic(false);
    body->WakeUp();
    body->SetVelocity(lastKnownVelocities[i]);
    body->SetAngularVelocity(lastKnownAngularVelocities[i]);
  }
  isPaused = false;
}

void VehiclePhysics::EnterElevator(Vec3 elevatorPoint) {
  targetElevatorPoint = elevatorPoint;
  isEnteringElevator = true;
}

void VehiclePhysics::ReleaseFromElevator() {
  isEnteringElevator = false;
  isCapturedByElevator = false;
  targetElevatorPoint = {0, 0, 0};
}

void VehiclePhysics::ApproachElevator() {
  const float dx = transform().position().x - targetElevatorPoint.x;
  if (dx < -kElevatorTolerance) {
    Gas(kCreep);
  } else if (dx >= kElevatorTolerance) {
    Gas(-kCreep);
  } else {
    Brake();
    isEnteringElevator = false;
    isCapturedByElevator = true;
  }
}

void VehiclePhysics::RollThroughEndZone() {
  ThrusterFeedback(Thrust::Off);
  Gas(kCreep);
}

void VehiclePhysics::ReachedEnd() {
  reachedEnd = true;
  if (gameManager) gameManager->ReachedEnd();
}

void VehiclePhysics::ReachedEndStop() {
  SwitchOff();
  if (gameManager) gameManager->GameEnd();
}

void VehiclePhysics::GameLost() {
  ArealNeutral();
  SwitchOff();
}

void VehiclePhysics::SwitchOff() {
  Brake();
  SetEnabled(false);
  // Nothing updates the engine sound any more: let the loops die away instead of droning on
  // under the results screen.
  for (const ObjectRef<AudioSource>& loop : {motorIdleAudioSource, motorRevAudioSource, thrusterAudioSource})
    if (loop) loop->FadeOut(kSwitchOffFade);
}

void VehiclePhysics::HandleEndInput() { Gas(1); }

}  // namespace cr
