/*
 * Turns wheel contacts into motor commands for the slider joint. The contact callbacks only set
 * two flags; the physics step reads them, runs one timer through the phases of riding, lingering,
 * holding and letting go, and reverses the lift at the joint's limits. Motor commands go through
 * StartElevator, which edits a local copy of the motor and hands it to the joint.
 */
#include "game/mechanisms/elevator_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/physics/contact_2d.h"
#include "engine/physics/slider_joint_2d.h"

namespace cr {

namespace {
// Single-precision values widened, as the timers have always compared them.
constexpr double kStopTimeout = static_cast<double>(0.8f);
constexpr double kResetTimeout = 5.0;
}  // namespace

void ElevatorController::OnStart() {
  // Copied first, so that later commands change just torque and speed and keep whatever else the
  // joint's motor holds.
  if (elevatorSlider) elevatorMotor_ = elevatorSlider->motor;
  StartElevator(0);
  stopTimeout = kStopTimeout;
  resetTimeout = kResetTimeout;
  // Starts as if the lingering were already over, so an untouched lift holds for about 4.2 s more,
  // until the timer reaches 5.
  stopTimer_ = kStopTimeout;
}

void ElevatorController::OnContactEnter(Contact2D& contact) { SetWheelTouching(contact, true); }
void ElevatorController::OnContactStay(Contact2D& contact) { SetWheelTouching(contact, true); }
void ElevatorController::OnContactExit(Contact2D& contact) { SetWheelTouching(contact, false); }

void ElevatorController::SetWheelTouching(const Contact2D& contact, bool touching) {
  const std::string& name = contact.gameObject().name;
  if (name == "frontWheel") {
    frontWheelTouching_ = touching;
  } else if (name == "rearWheel") {
    rearWheelTouching_ = touching;
  }
}

void ElevatorController::OnPhysicsStep() {
  const double dt = Time::deltaTime();
  if (frontWheelTouching_ && rearWheelTouching_) {
    vehicleOnPlatform = true;
    // Both later timeouts count from the last step with both wheels down. The timer is not
    // restarted between them, so holding lasts from 0.8 s to 5 s.
    stopTimer_ = 0;
  } else if (vehicleOnPlatform) {
    // Lingering: a wheel that hops off for a moment does not stop the ride.
    if (stopTimer_ >= stopTimeout) {
      // This step sends no command; the motor is told to hold from the next step on.
      vehicleOnPlatform = false;
    } else {
      stopTimer_ += dt;
    }
  } else if (stopTimer_ >= resetTimeout) {
    NeutralizeElevatorMotor();
  } else {
    stopTimer_ += dt;
    StartElevator(0);
  }
  // While lingering the flag is still true, so the lift also turns round at a limit during that
  // time.
  if (!vehicleOnPlatform || !elevatorSlider) return;

  switch (elevatorSlider->limitState()) {
    case JointLimitState2D::UpperLimit:
      StartElevator(-1);
      break;
    case JointLimitState2D::LowerLimit:
      StartElevator(1);
      break;
    default:
      // Between the limits a moving lift keeps its command; a holding one resumes.
      if (elevatorMotor_.motorSpeed == 0.0f) StartElevator(previousDirection_);
      break;
  }
}

void ElevatorController::StartElevator(int direction) {
  // A hold is not remembered as a direction, so ResumeElevator can carry on the way the lift was
  // going before it.
  if (direction != 0) previousDirection_ = direction;
  elevatorMotor_.maxMotorTorque = static_cast<float>(maxMotorTorque);
  // With a speed of 2, direction −1 gives −2 and direction 0 gives 0, which the physics step reads
  // as holding.
  elevatorMotor_.motorSpeed = static_cast<float>(direction * elevatorSpeed);
  if (elevatorSlider) elevatorSlider->SetMotor(elevatorMotor_);
}

void ElevatorController::BrakeElevatorMotor() { StartElevator(0); }

void ElevatorController::ResumeElevator() { StartElevator(previousDirection_); }

void ElevatorController::NeutralizeElevatorMotor() {
  if (elevatorSlider) elevatorSlider->SetUseMotor(false);
}

void ElevatorController::Bind(TypeBuilder<ElevatorController>& type) {
  CR_FIELDS(type, elevatorSpeed, maxMotorTorque, elevatorSlider);
  CR_METHODS(type, StartElevator, BrakeElevatorMotor, ResumeElevator, NeutralizeElevatorMotor);
}

}  // namespace cr
