/*
 * Turns the two controls into motion and feedback. OnStart finds the body, copies the joints'
 * motors and lists the three bodies. Each physics step checks for a stuck rover, waits for the
 * first touch, then runs one mode: approaching the elevator, held by it, driving, or rolling
 * through the end zone. On the ground, input edits the motor copies and writes them to the joints;
 * in the air it applies impulses to the body. OnUpdate runs per frame for sound, thruster
 * animation and the recovery lift. The recovery, pause, elevator and end methods are in
 * vehicle_recovery.cpp.
 */
#include "game/vehicle/vehicle_physics.h"

#include <glm/geometric.hpp>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/math/angles.h"
#include "engine/math/scalar.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/contact_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/wheel_joint_2d.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/game_manager.h"
#include "game/vehicle/wheel_physics.h"

namespace cr {
namespace {

// Two thresholds keep the mode from flickering around a single speed: entered at 20, it still
// holds at 17 and ends below 15.
constexpr float kHighSpeedEnter = 20.0f;
constexpr float kHighSpeedLeave = 15.0f;

// Engine sound blends, per frame: a share of the way to the target.
constexpr float kVolumeBlend = 0.5f;
constexpr float kPitchBlend = 0.05f;
constexpr float kRevVolume = 0.7f;
constexpr float kRevPitch = 3.1f;
constexpr float kIdleVolume = 0.5f;
// Must stay below kIdleTakeoverPitch, because a blend nears its target without quite reaching it.
// From 3.1 the pitch drops under 1.3 after 58 frames: 1.2 + 1.9 * 0.95^58 is about 1.297.
constexpr float kWindDownPitch = 1.2f;
// The idle loop takes over only once the revving one has wound down this far.
constexpr float kIdleTakeoverPitch = 1.3f;

// Light alphas; the lights' colours never change.
constexpr float kBrakeLightBraking = 0.7f;
constexpr float kBrakeLightDim = 0.2f;
constexpr float kReverseLightOn = 0.8f;

/// Each channel a share `t` of the way to the target.
Color Blend(const Color& from, const Color& to, float t) {
  return {LerpUnclamped(from.r, to.r, t), LerpUnclamped(from.g, to.g, t), LerpUnclamped(from.b, to.b, t),
          LerpUnclamped(from.a, to.a, t)};
}

}  // namespace

void VehiclePhysics::OnStart() {
  vehicleRigidBody = GetComponent<Rigidbody2D>();
  vehicleRigidBody->SetCenterOfMass(centerOfMass);
  frontMotor = frontWheel->motor;
  rearMotor = rearWheel->motor;
  frontWheel->SetUseMotor(true);
  rearWheel->SetUseMotor(true);
  reachedEnd = false;
  isEnteringElevator = false;
  isCapturedByElevator = false;
  isInHighSpeedMode = false;
  isPaused = false;
  currentState = stuckState::free;
  if (brakeLight) brakeLight->color = {1, 0, 0, 0};
  if (reverseLight) reverseLight->color = {1, 1, 1, 0};
  // Needs vehicleRigidBody set above, since GetAllBodies puts it first. PauseVehicle and
  // ResumeVehicle use one index for this list and the two velocity lists, so all three must keep
  // the same length.
  vehicleBodies = GetAllBodies();
  lastKnownVelocities.assign(vehicleBodies.size(), Vec2{0, 0});
  lastKnownAngularVelocities.assign(vehicleBodies.size(), 0.0f);
  SuspensionAngleBugFix();
}

void VehiclePhysics::OnPhysicsStep() {
  DetectStuck();

  // Held still until the first touch; that touch starts the level clock.
  if (!missionStarted) {
    if (!userControlGas && !userControlBrake) {
      Brake();
      return;
    }
    // There is no return here: the step goes on, so the first touch already acts on the rover.
    if (gameManager) gameManager->VehicleInputTriggered();
  }

  const float vx = GetVelocity().x;
  if (vx >= kHighSpeedEnter && !isInHighSpeedMode) {
    isInHighSpeedMode = true;
    if (gameManager) gameManager->VehicleEnteredHighSpeedMode();
  } else if (vx < kHighSpeedLeave && isInHighSpeedMode) {
    isInHighSpeedMode = false;
    if (gameManager) gameManager->VehicleExitedHigheSpeedMode();
  }

  UpdateDownforce();

  // The elevator states take precedence over the end zone and driving. Outside the driving branch
  // the grounded flag and the lights are not refreshed and keep their last values.
  if (isEnteringElevator) {
    ApproachElevator();
  } else if (isCapturedByElevator) {
    // Held by the elevator: the brake stays on and no control is read.
  } else if (!reachedEnd) {
    // Refreshed before the choice below, which decides whether the controls work the motors or
    // tilt the body.
    UpdateGroundedState();
    if (isGrounded) {
      ThrusterFeedback(Thrust::Off);
      HandleInput();
    } else {
      HandleArealInput();
    }
    UpdateLights();
  } else {
    RollThroughEndZone();
  }
}

void VehiclePhysics::OnUpdate() {
  // The recovery animation takes the engine sound's turn while it runs.
  if (currentState == stuckState::restoring) {
    AnimateRecovery();
  } else {
    SimulateEngineAudio();
  }
  UpdateThrusterAnimation();
}

void VehiclePhysics::OnTriggerEnter(Collider2D& other) {
  GameObject& object = other.gameObject();
  if (gameManager && object.CompareTag("Interactable")) gameManager->VehicleHitTrigger(object);
}

void VehiclePhysics::OnContactEnter(Contact2D& contact) {
  if (gameManager && contact.gameObject().CompareTag("Terrain")) gameManager->VehicleHitTrack();
}

void VehiclePhysics::SetGameManager(GameManager& aManager) { gameManager = &aManager; }

std::vector<ObjectRef<Rigidbody2D>> VehiclePhysics::GetAllBodies() const {
  return {vehicleRigidBody, frontWheel->connectedBody, rearWheel->connectedBody};
}

// Only the angle is changed: the whole struct is read and written back, so the other suspension
// settings survive. The two axes lean 15 degrees either side of 90.
void VehiclePhysics::SuspensionAngleBugFix() {
  JointSuspension2D front = frontWheel->suspension;
  front.angle = 105;
  frontWheel->SetSuspension(front);
  JointSuspension2D rear = rearWheel->suspension;
  rear.angle = 75;
  rearWheel->SetSuspension(rear);
}

// A change to frontMotor or rearMotor has no effect on a joint until it is written here, so each
// method that sets a speed ends with this call.
void VehiclePhysics::AssignMotors() {
  frontWheel->SetMotor(frontMotor);
  rearWheel->SetMotor(rearMotor);
}

// A negative scale drives backward: with maxRPM at 2000, a scale of 0.1 gives -200, forward, and
// -0.1 gives 200, which ApproachElevator uses to creep back.
void VehiclePhysics::Gas(float scale) {
  frontMotor.motorSpeed = -maxRPM * scale;
  rearMotor.motorSpeed = -maxRPM * scale;
  AssignMotors();
}

void VehiclePhysics::Brake() {
  frontMotor.motorSpeed = 0;
  rearMotor.motorSpeed = 0;
  AssignMotors();
}

void VehiclePhysics::Reverse() {
  frontMotor.motorSpeed = maxReverseRPM;
  rearMotor.motorSpeed = maxReverseRPM;
  AssignMotors();
}

// The motor copies keep their last speed, which may be 0 from an earlier Brake. That is why
// UpdateLights also checks useMotor before it shows braking.
void VehiclePhysics::Neutral() {
  frontWheel->SetUseMotor(false);
  rearWheel->SetUseMotor(false);
}

void VehiclePhysics::HandleInput() {
  const float vx = GetVelocity().x;
  // Brake wins when both controls are held. With slowestVelocity at 5, an upright rover brakes at
  // 8 and reverses at 4, so holding the brake slows it first and then backs it up.
  if (userControlBrake) {
    // Upside down the brake always reverses; upright it brakes only while rolling forward fast.
    if (!UpSidewDown() && vx >= slowestVelocity) {
      Brake();
    } else {
      Reverse();
    }
  } else if (userControlGas) {
    // The mirror case: rolling back at -8 gas brakes first, and from -5 upward it drives forward.
    if (vx < -slowestVelocity && !UpSidewDown()) {
      Brake();
    } else {
      Gas(1);
    }
  } else {
    Neutral();
  }
}

// The motors are left alone here, so in the air the wheels keep the last command given on the
// ground.
void VehiclePhysics::HandleArealInput() {
  if (userControlBrake) {
    ArealBrake();
  } else if (userControlGas) {
    ArealGas();
  } else {
    ArealNeutral();
  }
}

void VehiclePhysics::ArealGas() {
  vehicleRigidBody->AddAngularImpulse(tiltTorque);
  ThrusterFeedback(Thrust::Front);
}

void VehiclePhysics::ArealBrake() {
  vehicleRigidBody->AddAngularImpulse(-reverseTiltTorque);
  ThrusterFeedback(Thrust::Rear);
}

void VehiclePhysics::ArealNeutral() { ThrusterFeedback(Thrust::Off); }

// Speed counts in any direction, so falling or rolling backward adds force as driving forward
// does.
void VehiclePhysics::UpdateDownforce() { vehicleRigidBody->AddForce(downForce * glm::length(GetVelocity())); }

void VehiclePhysics::UpdateGroundedState() {
  isGrounded = rearWheelPhysics->IsGrounded() || frontWheelPhysics->IsGrounded();
}

bool VehiclePhysics::UpSidewDown() const {
  const float rotation = GetRotation();
  // The range is lopsided: nose down by 50 degrees reads 310 and counts as upright, while nose up
  // by 100 counts as upside down. DetectStuck has its own lower limit of 70.
  return rotation > 90 && rotation < 300;
}

float VehiclePhysics::GetRotation() const { return Angle360(transform().eulerAngles().z); }

Vec2 VehiclePhysics::GetVelocity() const { return vehicleRigidBody ? vehicleRigidBody->velocity() : Vec2{0, 0}; }

float VehiclePhysics::GetAngularVelocity() const { return vehicleRigidBody ? vehicleRigidBody->angularVelocity() : 0; }

// --- feedback ------------------------------------------------------------------------------------

void VehiclePhysics::SimulateEngineAudio() {
  if (!motorIdleAudioSource || !motorRevAudioSource) return;
  AudioSource& idle = *motorIdleAudioSource;
  AudioSource& rev = *motorRevAudioSource;
  // Grounded is part of the test, so the engine winds down in the air even with a control held.
  const bool driving =
      (userControlGas || userControlBrake) && isGrounded && !isCapturedByElevator && !isEnteringElevator && !reachedEnd;
  if (driving) {
    idle.SetVolume(LerpUnclamped(idle.volume(), 0, kVolumeBlend));
    rev.SetVolume(LerpUnclamped(rev.volume(), kRevVolume, kVolumeBlend));
    rev.SetPitch(LerpUnclamped(rev.pitch(), kRevPitch, kPitchBlend));
    return;
  }
  rev.SetPitch(LerpUnclamped(rev.pitch(), kWindDownPitch, kPitchBlend));
  // Until the pitch has fallen this far both volumes stay as they were, so the revving loop is
  // heard slowing before the idle loop replaces it.
  if (rev.pitch() <= kIdleTakeoverPitch) {
    idle.SetVolume(LerpUnclamped(idle.volume(), kIdleVolume, kVolumeBlend));
    rev.SetVolume(LerpUnclamped(rev.volume(), 0, kVolumeBlend));
  }
}

void VehiclePhysics::UpdateLights() {
  Color brake{1, 0, 0, kBrakeLightDim};
  Color reverse{1, 1, 1, 0};
  if (isGrounded) {
    // Motors on at speed 0: braking, or held still.
    if (frontMotor.motorSpeed == 0 && frontWheel->useMotor) brake.a = kBrakeLightBraking;
    // This follows the motion, not the pedal: rolling backward down a slope lights it too.
    if (GetVelocity().x < 0 && !UpSidewDown()) reverse.a = kReverseLightOn;
  }
  // Clamped because Blend would overshoot with a share above 1. At 0.5 the brake light's alpha
  // goes from 0.2 to 0.45, then 0.575, towards 0.7.
  const float t = Clamp01(lightFadeDuration);
  if (brakeLight) brakeLight->color = Blend(brakeLight->color, brake, t);
  if (reverseLight) reverseLight->color = Blend(reverseLight->color, reverse, t);
}

void VehiclePhysics::ThrusterFeedback(Thrust thrust) {
  if (frontThruster) {
    if (thrust == Thrust::Front) {
      frontThruster->Play();
    } else {
      frontThruster->Stop();
    }
  }
  if (rearThruster) {
    if (thrust == Thrust::Rear) {
      rearThruster->Play();
    } else {
      rearThruster->Stop();
    }
  }
  if (!thrusterAudioSource) return;
  // This method runs on every driving step, so the sound is touched only when it has to start or
  // stop.
  const bool sounding = thrusterAudioSource->isPlaying();
  if (thrust == Thrust::Off && sounding) {
    thrusterAudioSource->Stop();
  } else if (thrust != Thrust::Off && !sounding) {
    thrusterAudioSource->Play();
  }
}

void VehiclePhysics::UpdateThrusterAnimation() {
  // isGrounded starts false and is first refreshed in a driving step, so without missionStarted a
  // rover waiting at the start would be shown as flying.
  if (thrustersAnimator) thrustersAnimator->SetBool("isMidAir", missionStarted && !isGrounded);
  if (missionStarted) return;
  if (frontThruster) frontThruster->Stop();
  if (rearThruster) rearThruster->Stop();
}

void VehiclePhysics::Bind(TypeBuilder<VehiclePhysics>& type) {
  CR_FIELDS(type, frontWheel, rearWheel, frontWheelPhysics, rearWheelPhysics, thrustersAnimator, motorIdleAudioSource,
            motorRevAudioSource, thrusterAudioSource, frontThruster, rearThruster, brakeLight, reverseLight, downForce,
            centerOfMass, lightFadeDuration, maxRPM, maxReverseRPM, slowestVelocity, tiltTorque, reverseTiltTorque);
  CR_METHODS(type, ReachedEnd, ReachedEndStop, RestoreStuckVehicle, HandleEndInput);
}

}  // namespace cr
