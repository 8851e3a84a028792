#pragma once
#include "engine/core/component.h"
#include "engine/physics/joint_2d.h"

namespace cr {

class SliderJoint2D;

/// A lift platform on a slider joint. While the vehicle stands on it with both wheels ("frontWheel"
/// and "rearWheel" touching) it shuttles between the joint's limits; after the vehicle has left it
/// carries on for 0.8 s, holds its position until 5 s have passed, then lets the platform go.
class ElevatorController : public Component {
 public:
  CR_COMPONENT(ElevatorController, Component);

  // Scene fields.
  /// Motor speed magnitude (m/s along the joint) and the motor's largest force.
  int elevatorSpeed = 2;
  int maxMotorTorque = 5000;
  ObjectRef<SliderJoint2D> elevatorSlider;

  // Run-time state.
  bool vehicleOnPlatform = false;
  /// Always 0.8 s and 5 s from the start of the scene on.
  double stopTimeout = 0;
  double resetTimeout = 0;

  void OnStart() override;
  void OnPhysicsStep() override;
  void OnContactEnter(Contact2D& contact) override;
  void OnContactStay(Contact2D& contact) override;
  void OnContactExit(Contact2D& contact) override;

  /// Drives the platform: +1 towards the joint's upper limit, −1 towards the lower, 0 holds it.
  void StartElevator(int direction);
  void BrakeElevatorMotor();
  void ResumeElevator();
  /// Switches the motor off: the platform is free on its joint.
  void NeutralizeElevatorMotor();

  double stopTimer() const { return stopTimer_; }

 private:
  void SetWheelTouching(const Contact2D& contact, bool touching);

  JointMotor2D elevatorMotor_;
  bool frontWheelTouching_ = false;
  bool rearWheelTouching_ = false;
  int previousDirection_ = 0;
  double stopTimer_ = 0;
};

}  // namespace cr
