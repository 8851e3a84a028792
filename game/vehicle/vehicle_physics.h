#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/types.h"
#include "engine/physics/joint_2d.h"

namespace cr {

class Animator;
class AudioSource;
class GameManager;
class ParticleEmitter;
class Rigidbody2D;
class SpriteRenderer;
class WheelJoint2D;
class WheelPhysics;
namespace testing {
struct VehicleProbe;
}

/// Where the vehicle stands in stuck recovery.
enum class stuckState : std::int32_t {
  free = 0,
  stuck = 1,
  /// Tilted and slow for 3 s: the HUD offers the recovery button.
  shouldRestore = 2,
  /// Being lifted and righted; the bodies are frozen.
  restoring = 3,
};

/// The player's vehicle: a body on two motorised, sprung wheels. The HUD sets the two controls;
/// on the ground they drive, brake or reverse the wheel motors, in the air they tilt the body.
/// Also stuck recovery, freezing, elevator capture, the roll through the end zone, and the feedback:
/// engine sound, brake and reverse lights, thrusters.
/// Motor speeds are degrees/s; a negative speed rolls the vehicle forward (+x).
class VehiclePhysics : public Component {
 public:
  CR_COMPONENT(VehiclePhysics, Component);

  // Scene fields. The VehicleHero template sets every tuning value (a test holds it to that), so
  // what the game plays is written there; the defaults below are for a vehicle made in code.
  /// Joints on this body; their connected bodies are the wheels.
  ObjectRef<WheelJoint2D> frontWheel;
  ObjectRef<WheelJoint2D> rearWheel;
  ObjectRef<WheelPhysics> frontWheelPhysics;
  ObjectRef<WheelPhysics> rearWheelPhysics;
  ObjectRef<Animator> thrustersAnimator;
  ObjectRef<AudioSource> motorIdleAudioSource;
  ObjectRef<AudioSource> motorRevAudioSource;
  ObjectRef<AudioSource> thrusterAudioSource;
  /// Fires while gas tilts the vehicle in the air.
  ObjectRef<ParticleEmitter> frontThruster;
  /// Fires while brake tilts it.
  ObjectRef<ParticleEmitter> rearThruster;
  ObjectRef<SpriteRenderer> brakeLight;
  ObjectRef<SpriteRenderer> reverseLight;
  /// Force added per unit of speed, every physics step.
  Vec2 downForce{0, 0};
  /// In the body's local frame.
  Vec2 centerOfMass{0, 0};
  /// Share of the way the lights move to their targets each physics step (a fraction, not a time):
  /// 0 freezes them, 1 or more sets them at once.
  float lightFadeDuration = 0.5f;
  /// Forward motor speed at full gas (degrees/s, whatever the name says).
  float maxRPM = 2000;
  float maxReverseRPM = 500;
  /// Below this forward speed the brake reverses; rolling backward faster than it, gas brakes.
  float slowestVelocity = 5;
  /// Angular impulse per physics step in the air: gas lifts the nose, brake drops it.
  float tiltTorque = 5;
  float reverseTiltTorque = 5;

  void OnStart() override;
  void OnPhysicsStep() override;
  void OnUpdate() override;
  void OnTriggerEnter(Collider2D& other) override;
  void OnContactEnter(Contact2D& contact) override;

  // --- what the HUD, the game manager, the elevator and the autopilot read and set ----------------
  void SetGameManager(GameManager& aManager);
  /// The HUD's pedals; the next physics step reads them.
  void SetUserControlGas(bool held) { userControlGas = held; }
  void SetUserControlBrake(bool held) { userControlBrake = held; }
  bool UserControlGas() const { return userControlGas; }
  bool UserControlBrake() const { return userControlBrake; }
  /// As of the last driving step: at least one wheel is near the ground.
  bool IsGrounded() const { return isGrounded; }
  /// The three bodies are frozen (pause, cinematics, elevator, recovery).
  bool IsPaused() const { return isPaused; }
  /// A control has been touched since the level began.
  bool MissionStarted() const { return missionStarted; }

  // --- drive ---------------------------------------------------------------------------------------
  /// The vehicle body, then the front and the rear wheel's bodies.
  std::vector<ObjectRef<Rigidbody2D>> GetAllBodies() const;
  /// Splays the suspension axes: front 105°, rear 75°.
  void SuspensionAngleBugFix();
  void Gas(float scale);
  /// Motors on at speed 0: the wheels are held with the joints' full torque.
  void Brake();
  void Reverse();
  /// Motors off: the wheels roll freely.
  void Neutral();
  void HandleInput();
  void HandleArealInput();
  void ArealGas();
  void ArealBrake();
  void ArealNeutral();
  void UpdateDownforce();
  void UpdateGroundedState();
  /// Rotation strictly between 90° and 300°.
  bool UpSidewDown() const;
  /// Degrees about the screen axis in [0, 360); upright is 0, nose up a small positive angle.
  float GetRotation() const;
  /// Zero until the vehicle has found its body on its first frame.
  Vec2 GetVelocity() const;
  /// Degrees/s; zero until the vehicle has found its body.
  float GetAngularVelocity() const;

  // --- feedback ------------------------------------------------------------------------------------
  /// One frame of the engine sound: while driving on the ground the revving loop takes over and
  /// climbs in pitch; otherwise its pitch winds down before the idle loop takes over again.
  void SimulateEngineAudio();

  // --- recovery, pause, elevator and end -------------------------------------------------------------
  /// Saves the pose, freezes the bodies and starts the lift-and-right animation.
  void RestoreStuckVehicle();
  /// Freezes the three bodies, saving their velocities; ignored while frozen.
  void PauseVehicle();
  /// Unfreezes them with the saved velocities; ignored unless frozen.
  void ResumeVehicle();
  /// Creeps towards the point's x and then holds there.
  void EnterElevator(Vec3 elevatorPoint);
  void ReleaseFromElevator();
  bool GetElevatorCaptureState() const { return isCapturedByElevator; }
  bool GetEnteringElevatorState() const { return isEnteringElevator; }
  stuckState GetStuckState() const { return currentState; }
  /// Stops taking input and rolls on slowly; the level clock stops.
  void ReachedEnd();
  /// Brakes, switches the vehicle off and ends the level.
  void ReachedEndStop();
  /// Brakes and switches the vehicle off for good.
  void GameLost();
  void HandleEndInput();
  void missionLoaded() { missionStarted = false; }
  void startMission() { missionStarted = true; }

 private:
  friend struct testing::VehicleProbe;

  /// What the thrusters show (the particles, sound and animation come with the feedback).
  enum class Thrust { Off, Front, Rear };

  /// Brakes, disables this component and fades the engine and thruster loops out.
  void SwitchOff();
  void AssignMotors();
  void DetectStuck();
  void ApproachElevator();
  void RollThroughEndZone();
  void AnimateRecovery();
  /// Thruster feedback for the air control and the places that stop the thrusters.
  void ThrusterFeedback(Thrust thrust);
  /// Brake and reverse light blend, once per driving step.
  void UpdateLights();
  /// Tells the thruster animation whether the vehicle flies; before the first touch it does not.
  void UpdateThrusterAnimation();

  // Run-time state.
  bool userControlGas = false;
  bool userControlBrake = false;
  float stuckCounter = 0;
  /// Seconds upright and going nowhere with gas held; recovery is offered after as many as tilted.
  float stalledCounter = 0;
  /// The offer standing came from a stall: it is withdrawn once the rover moves, not when upright.
  bool offeredWhileStalled = false;
  Vec2 stuckPosition{0, 0};
  /// Where the recovery lifts the body: five units above stuckPosition, or the nearest clear
  /// spot when the rover would not fit there (game/vehicle/recovery_spot.h).
  Vec2 recoveryTarget{0, 0};
  Vec2 frontWheelStuckPosition{0, 0};
  Vec2 rearWheelStuckPosition{0, 0};
  ObjectRef<Rigidbody2D> vehicleRigidBody;
  /// Working copies of the joints' motors; the torque limit stays the template's.
  JointMotor2D frontMotor;
  JointMotor2D rearMotor;
  bool isGrounded = false;
  stuckState currentState = stuckState::free;
  bool isPaused = false;
  /// False from spawning until the first touch of a control; the brakes hold meanwhile.
  bool missionStarted = false;
  bool reachedEnd = false;
  bool isEnteringElevator = false;
  bool isCapturedByElevator = false;
  Vec3 targetElevatorPoint{0, 0, 0};
  bool isInHighSpeedMode = false;
  /// Index-aligned with vehicleBodies: body, front wheel, rear wheel.
  std::vector<Vec2> lastKnownVelocities;
  std::vector<float> lastKnownAngularVelocities;
  std::vector<ObjectRef<Rigidbody2D>> vehicleBodies;
  ObjectRef<GameManager> gameManager;
};

}  // namespace cr
