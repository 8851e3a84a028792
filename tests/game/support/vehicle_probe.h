/*
 * Gives tests direct access to the fields of a running vehicle. It holds only a reference, so the
 * vehicle must outlive the probe, and nothing is cached.
 */
#pragma once
#include <vector>

#include "engine/math/types.h"
#include "game/vehicle/vehicle_physics.h"

namespace cr::testing {

/// Reaches a vehicle's run-time state, for tests that set up or check one moment of a drive.
struct VehicleProbe {
  VehiclePhysics& vehicle;

  // Accessors that return a plain reference let a test write the field; those that return a value
  // or a const reference only let it read.
  ObjectRef<Rigidbody2D>& body() { return vehicle.vehicleRigidBody; }
  const std::vector<ObjectRef<Rigidbody2D>>& bodies() { return vehicle.vehicleBodies; }
  stuckState& currentState() { return vehicle.currentState; }
  float& stuckCounter() { return vehicle.stuckCounter; }
  Vec2 stuckPosition() { return vehicle.stuckPosition; }
  const std::vector<Vec2>& lastKnownVelocities() { return vehicle.lastKnownVelocities; }
  Vec3 targetElevatorPoint() { return vehicle.targetElevatorPoint; }
  bool isInHighSpeedMode() { return vehicle.isInHighSpeedMode; }
  bool& isGrounded() { return vehicle.isGrounded; }
  bool& isEnteringElevator() { return vehicle.isEnteringElevator; }
  bool& isCapturedByElevator() { return vehicle.isCapturedByElevator; }
  bool& reachedEnd() { return vehicle.reachedEnd; }
};

}  // namespace cr::testing
