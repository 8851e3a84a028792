// What the vehicle template shows and plays while driven with real physics: brake and reverse
// lights, the two engine loops and the thrusters.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/math/scalar.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/game_manager.h"
#include "game/level/hud.h"
#include "game/vehicle/vehicle_physics.h"
#include "game/vehicle/wheel_physics.h"
#include "vehicle_fixture.h"
#include "vehicle_probe.h"

namespace cr::testing {
namespace {

// Target alphas the light tests compare against, written out here instead of read from the
// vehicle, so a change to its lights must be repeated here. Once the mission has started, the
// brake light rests at 0.2 and not at 0; it is fully dark only before the first touch.
constexpr float kBrakeLightBraking = 0.7f;
constexpr float kBrakeLightDim = 0.2f;
constexpr float kReverseLightOn = 0.8f;

/// The engine loops as the vehicle last left them.
struct EngineSound {
  float idleVolume;
  float revVolume;
  float revPitch;
};

/// One frame of the engine blend, worked out independently: driving moves towards the revving
/// sound, otherwise the pitch winds down first and the idle loop returns below 1.3.
EngineSound NextEngineSound(EngineSound s, bool driving) {
  // Driving closes half of each volume gap per frame but only 5% of the pitch gap, so the mix
  // changes quickly and the pitch climbs slowly. From idle 0.5, rev 0 and pitch 1.2, one frame
  // gives 0.25, 0.35 and 1.295.
  if (driving)
    return {LerpUnclamped(s.idleVolume, 0, 0.5f), LerpUnclamped(s.revVolume, 0.7f, 0.5f),
            LerpUnclamped(s.revPitch, 3.1f, 0.05f)};
  // The pitch is lowered first and the new value is tested below, so the volumes already move in
  // the frame that crosses 1.3. The blend approaches 1.2 without quite reaching it, hence a
  // threshold a little above. From 3.1 the crossing takes 58 frames: 1.2 + 1.9 * 0.95^58 is about
  // 1.297.
  s.revPitch = LerpUnclamped(s.revPitch, 1.2f, 0.05f);
  if (s.revPitch <= 1.3f) {
    s.idleVolume = LerpUnclamped(s.idleVolume, 0.5f, 0.5f);
    s.revVolume = LerpUnclamped(s.revVolume, 0, 0.5f);
  }
  return s;
}

/// Colours equal up to float rounding of the blend.
::testing::AssertionResult SameColor(const Color& actual, const Color& expected) {
  const float channels[4][2] = {
      {actual.r, expected.r}, {actual.g, expected.g}, {actual.b, expected.b}, {actual.a, expected.a}};
  for (const auto& channel : channels)
    if (std::abs(channel[0] - channel[1]) > 1e-6f)
      return ::testing::AssertionFailure() << "colour (" << actual.r << ", " << actual.g << ", " << actual.b << ", "
                                           << actual.a << "), expected alpha " << expected.a;
  return ::testing::AssertionSuccess();
}

// Offers two starting states, standing on the ground with the mission started and falling before
// the first touch, and Press to work the controls from there. The accessors go through vehicle()
// on each call instead of keeping pointers, because several tests load the level again for each
// case.
class VehicleFeedback : public VehicleTest {
 protected:
  /// A level whose vehicle has been driven once and stands still on flat ground that the hero may
  /// touch without losing (it is not tagged "Terrain").
  void StartOnFlatGround() {
    LoadLevel();
    LayFlatTrack("Ground");
    RunSeconds(1);
    // A two-frame tap of gas starts the mission. The second that follows lets the vehicle come to
    // rest and the engine pitch wind down, so that tests begin from the idle sound.
    Press(true, false);
    RunFrames(2);
    Press(false, false);
    RunSeconds(1);
    // A failed ASSERT in a helper returns from the helper only; the calling test still runs on.
    ASSERT_TRUE(vehicle().MissionStarted());
    ASSERT_TRUE(vehicle().IsGrounded());
  }

  /// A level whose ground lies far below the spawn point: the vehicle falls for seconds, out of
  /// its probes' reach.
  void StartFalling() {
    LoadLevel();
    LayTrack({{-500, -60}, {500, -60}}, "Ground");
    // The mission has not started yet. Tests that need it press a control and run two frames
    // first.
    RunFrames(1);
  }

  /// Holds the controls as the HUD's buttons do, and hands them to the vehicle for the next step.
  void Press(bool gas, bool brake) {
    // The buttons are set as well as the vehicle because the HUD passes its own state on in its
    // update; a value set on the vehicle alone would be overwritten there.
    if (gas) {
      hud().GasDown();
    } else {
      hud().GasUp();
    }
    if (brake) {
      hud().BrakesDown();
    } else {
      hud().BrakesUp();
    }
    // The HUD's update comes after the frame's physics steps, so through the buttons alone the
    // press would arrive one frame late. Setting it here lets the very next step see it, which the
    // tests that check after a single frame rely on.
    vehicle().SetUserControlGas(gas);
    vehicle().SetUserControlBrake(brake);
  }

  SpriteRenderer& brakeLight() const { return *vehicle().brakeLight; }
  SpriteRenderer& reverseLight() const { return *vehicle().reverseLight; }
  AudioSource& idle() const { return *vehicle().motorIdleAudioSource; }
  AudioSource& rev() const { return *vehicle().motorRevAudioSource; }
  AudioSource& thrusterSound() const { return *vehicle().thrusterAudioSource; }
  ParticleEmitter& front() const { return *vehicle().frontThruster; }
  ParticleEmitter& rear() const { return *vehicle().rearThruster; }
  Animator& thrusters() const { return *vehicle().thrustersAnimator; }
  // Returns a copy of the values, so a result can be kept as the "before" state while the sources
  // change.
  EngineSound Engine() const { return {idle().volume(), rev().volume(), rev().pitch()}; }

  /// "front", "rear", "none" or "both": which thruster emits.
  std::string Firing() const {
    if (front().isEmitting()) return rear().isEmitting() ? "both" : "front";
    return rear().isEmitting() ? "rear" : "none";
  }
};

TEST_F(VehicleFeedback, TheTemplateWiresEveryFeedbackPiece) {
  LoadLevel();
  RunFrames(1);
  const VehiclePhysics& v = vehicle();
  for (const bool wired :
       {static_cast<bool>(v.brakeLight), static_cast<bool>(v.reverseLight), static_cast<bool>(v.motorIdleAudioSource),
        static_cast<bool>(v.motorRevAudioSource), static_cast<bool>(v.thrusterAudioSource),
        static_cast<bool>(v.frontThruster), static_cast<bool>(v.rearThruster), static_cast<bool>(v.thrustersAnimator)})
    EXPECT_TRUE(wired);
  // Two fields wired to the same component would pass the null checks above, so the pairs are
  // compared too.
  EXPECT_NE(v.frontThruster.Get(), v.rearThruster.Get());
  EXPECT_NE(v.motorIdleAudioSource.Get(), v.motorRevAudioSource.Get());
  EXPECT_NE(v.motorRevAudioSource.Get(), v.thrusterAudioSource.Get());
  // The engine blend changes only volumes and pitch, so both engine loops have to be running from
  // the start. The thruster loop is started and stopped on demand instead.
  EXPECT_TRUE(idle().isPlaying());
  EXPECT_TRUE(rev().isPlaying());
  EXPECT_TRUE(idle().loop() && rev().loop() && thrusterSound().loop());
  EXPECT_FALSE(thrusterSound().isPlaying());
}

TEST_F(VehicleFeedback, BeforeTheFirstTouchTheLightsStayOffAndTheThrustersCold) {
  StartFalling();
  // Both thrusters are switched on by hand, so "none" below shows that the vehicle turns them off
  // and not merely that nobody lit them.
  front().Play();
  rear().Play();
  RunSeconds(1);
  EXPECT_FALSE(vehicle().MissionStarted());
  EXPECT_EQ(brakeLight().color, (Color{1, 0, 0, 0}));
  EXPECT_EQ(reverseLight().color, (Color{1, 1, 1, 0}));
  EXPECT_EQ(Firing(), "none");
  EXPECT_FALSE(thrusters().GetBool("isMidAir"));
  EXPECT_FALSE(thrusterSound().isPlaying());
}

struct LightCase {
  const char* what;
  bool gas;
  bool brake;
  float rotation;
  float vx;
  float brakeAlpha;
  float reverseAlpha;
};

TEST_F(VehicleFeedback, GroundedLightsFollowTheMotorsAndBackwardRolling) {
  StartOnFlatGround();
  vehicle().lightFadeDuration = 1;  // each step sets the lights to their targets
  // The rows run in order on one vehicle, and the second needs the first: braking is a motor that
  // is on with speed 0, and after release that 0 remains while the motor is off, so the light must
  // look at both. The brake holds the wheels from 5 upward, so at 2 it reverses, yet the reverse
  // light waits for backward motion. Gas at -8 brakes while rolling back, which lights both.
  const LightCase cases[] = {
      {"brake at speed holds the wheels", false, true, 0, 10, kBrakeLightBraking, 0},
      {"coasting after braking: motor off, speed still 0", false, false, 0, 3, kBrakeLightDim, 0},
      {"brake when slow reverses, not yet rolling back", false, true, 0, 2, kBrakeLightDim, 0},
      {"reversing backward", false, true, 0, -2, kBrakeLightDim, kReverseLightOn},
      {"coasting backward", false, false, 0, -3, kBrakeLightDim, kReverseLightOn},
      {"gas rolling back fast brakes", true, false, 0, -8, kBrakeLightBraking, kReverseLightOn},
      {"gas forward", true, false, 0, 5, kBrakeLightDim, 0},
      {"upside down and rolling backward", false, true, 180, -3, kBrakeLightDim, 0},
  };
  for (const LightCase& c : cases) {
    SCOPED_TRACE(c.what);
    TurnTo(vehicle().transform(), c.rotation);
    body().SetVelocity({c.vx, 0});
    Press(c.gas, c.brake);
    // One step is enough at a fade of 1. Further frames would let the motors and the ground change
    // the speed and attitude the row has set.
    RunFrames(1);
    ASSERT_TRUE(vehicle().IsGrounded());
    EXPECT_TRUE(SameColor(brakeLight().color, {1, 0, 0, c.brakeAlpha}));
    EXPECT_TRUE(SameColor(reverseLight().color, {1, 1, 1, c.reverseAlpha}));
  }
}

TEST_F(VehicleFeedback, InTheAirTheBrakeLightDimsAndTheReverseLightGoesOut) {
  StartFalling();
  Press(false, true);
  RunFrames(2);
  ASSERT_TRUE(vehicle().MissionStarted());
  vehicle().lightFadeDuration = 1;
  // Both lights start bright and the body moves backward, which on the ground would keep the
  // reverse light on. Only being in the air can explain the two going down.
  brakeLight().color = {1, 0, 0, kBrakeLightBraking};
  reverseLight().color = {1, 1, 1, kReverseLightOn};
  body().SetVelocity({-4, 0});
  RunFrames(1);
  ASSERT_FALSE(vehicle().IsGrounded());
  EXPECT_TRUE(SameColor(brakeLight().color, {1, 0, 0, kBrakeLightDim}));
  EXPECT_TRUE(SameColor(reverseLight().color, {1, 1, 1, 0}));
}

struct FadeCase {
  const char* what;
  // Despite its name this is no time but the fraction of the remaining gap closed per step,
  // limited to the range 0 to 1.
  float lightFadeDuration;
  float share;  // of the remaining way each step
};

TEST_F(VehicleFeedback, BrakingBrightensTheBrakeLightAShareOfTheWayEachStep) {
  StartOnFlatGround();
  const FadeCase cases[] = {
      {"the default halves the gap", 0.5f, 0.5f}, {"a quarter", 0.25f, 0.25f}, {"one sets it at once", 1, 1},
      {"more than one counts as one", 3, 1},      {"zero freezes it", 0, 0},   {"negative freezes it", -1, 0},
  };
  for (const FadeCase& c : cases) {
    SCOPED_TRACE(c.what);
    vehicle().lightFadeDuration = c.lightFadeDuration;
    brakeLight().color = {1, 0, 0, kBrakeLightDim};
    float expected = kBrakeLightDim;
    // The expectation is carried from step to step, so an error in one step shows in the later
    // ones. With a share of 0.5 the alpha runs 0.2, 0.45, 0.575, 0.6375; with 0.25 it runs 0.2,
    // 0.325, 0.41875.
    for (int step = 0; step < 6; ++step) {
      // Set again in each step because braking slows the body, and below 5 the brake would turn to
      // reversing and dim the light.
      body().SetVelocity({12, 0});  // fast enough that the brake holds the wheels
      Press(false, true);
      RunFrames(1);
      expected = LerpUnclamped(expected, kBrakeLightBraking, c.share);
      EXPECT_FLOAT_EQ(brakeLight().color.a, expected) << "step " << step;
      EXPECT_EQ(brakeLight().color.g, 0);
    }
  }
}

TEST_F(VehicleFeedback, ReversingLightsUpOnceTheVehicleRollsBackward) {
  StartOnFlatGround();
  Press(false, true);
  // From a standstill the brake is below the holding speed, so it reverses at once. The time also
  // lets the fade settle to within the tolerance.
  RunSeconds(1.5f);
  EXPECT_LT(body().velocity().x, -0.5f);
  EXPECT_NEAR(reverseLight().color.a, kReverseLightOn, 1e-3f);
  EXPECT_NEAR(brakeLight().color.a, kBrakeLightDim, 1e-3f);

  // Let go: the motors switch off and it rolls on backward with the light still on.
  Press(false, false);
  // Short enough that the vehicle is still rolling backward, which the ASSERT confirms. The
  // reverse light follows the motion, not the motors.
  RunFrames(20);
  ASSERT_LT(body().velocity().x, 0);
  EXPECT_NEAR(reverseLight().color.a, kReverseLightOn, 1e-3f);

  // Gas rolls it forward again: the light goes out.
  Press(true, false);
  RunSeconds(1.5f);
  ASSERT_GT(body().velocity().x, 0);
  EXPECT_NEAR(reverseLight().color.a, 0, 1e-3f);
}

TEST_F(VehicleFeedback, EngineRevsWhileDrivingAndWindsDownBeforeTheIdleReturns) {
  StartOnFlatGround();
  // Standing a second after the first touch: the idle loop alone, the revving one wound down.
  EXPECT_NEAR(idle().volume(), 0.5f, 1e-3f);
  EXPECT_NEAR(rev().volume(), 0, 1e-3f);
  // The pitch gets a wider tolerance than the volumes because it closes only 5% of its gap per
  // frame: after 60 frames about 4.6% of the gap is left, while halved volumes are long settled.
  EXPECT_NEAR(rev().pitch(), 1.2f, 0.02f);

  Press(true, false);
  RunFrames(1);  // the frame the HUD hands the press over
  // Seeded once from the vehicle, then advanced only by NextEngineSound. ASSERT stops the loop at
  // the first frame that differs, since the later ones would differ as well.
  EngineSound expected = Engine();
  for (int frame = 0; frame < 40; ++frame) {
    RunFrames(1);
    expected = NextEngineSound(expected, true);
    ASSERT_FLOAT_EQ(idle().volume(), expected.idleVolume) << "frame " << frame;
    ASSERT_FLOAT_EQ(rev().volume(), expected.revVolume) << "frame " << frame;
    ASSERT_FLOAT_EQ(rev().pitch(), expected.revPitch) << "frame " << frame;
  }
  RunSeconds(2);
  EXPECT_NEAR(idle().volume(), 0, 1e-3f);
  EXPECT_NEAR(rev().volume(), 0.7f, 1e-3f);
  EXPECT_NEAR(rev().pitch(), 3.1f, 0.01f);

  Press(false, false);
  RunFrames(1);
  expected = Engine();
  int heldFrames = 0;
  for (int frame = 0; frame < 120; ++frame) {
    RunFrames(1);
    const EngineSound before = expected;
    expected = NextEngineSound(expected, false);
    // Exact comparison is right here: the volume is returned untouched until the pitch is down to
    // 1.3, and halved in each frame after that. Starting near 3.1, that makes roughly 57 held
    // frames, leaving enough of the 120 for the idle loop to come back.
    if (expected.revVolume == before.revVolume) ++heldFrames;
    ASSERT_FLOAT_EQ(idle().volume(), expected.idleVolume) << "frame " << frame;
    ASSERT_FLOAT_EQ(rev().volume(), expected.revVolume) << "frame " << frame;
    ASSERT_FLOAT_EQ(rev().pitch(), expected.revPitch) << "frame " << frame;
  }
  // The revving loop kept its volume while its pitch fell from above 3 to 1.3.
  EXPECT_GT(heldFrames, 30);
  EXPECT_NEAR(idle().volume(), 0.5f, 1e-3f);
  EXPECT_NEAR(rev().volume(), 0, 1e-3f);
}

TEST_F(VehicleFeedback, BrakeAndReverseRevTheEngineToo) {
  StartOnFlatGround();
  Press(false, true);
  RunSeconds(1);
  EXPECT_NEAR(rev().volume(), 0.7f, 1e-3f);
  EXPECT_GT(rev().pitch(), 2.5f);
}

struct NotDrivingCase {
  const char* what;
  // A plain function pointer is enough because the lambdas capture nothing; they reach the
  // vehicle's internal state through VehicleProbe.
  void (*set)(VehiclePhysics&);
};

TEST_F(VehicleFeedback, HeldControlsDoNotRevTheEngineInTheAirAnElevatorOrTheEndZone) {
  const NotDrivingCase cases[] = {
      {"in the air", [](VehiclePhysics& v) { VehicleProbe{v}.isGrounded() = false; }},
      {"entering an elevator", [](VehiclePhysics& v) { VehicleProbe{v}.isEnteringElevator() = true; }},
      {"captured by an elevator", [](VehiclePhysics& v) { VehicleProbe{v}.isCapturedByElevator() = true; }},
      {"in the end zone", [](VehiclePhysics& v) { VehicleProbe{v}.reachedEnd() = true; }},
  };
  for (const NotDrivingCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Reloaded for each case, so a flag set by the previous one cannot be the reason that this one
    // passes.
    StartOnFlatGround();
    Press(true, false);
    RunSeconds(0.5f);
    // Keeps the pitch well above 1.3 after one more step (2.0 would become 1.96), so both volumes
    // must stay exactly where they were.
    ASSERT_GT(rev().pitch(), 2.0f);
    const EngineSound before = Engine();
    c.set(vehicle());
    // Called directly instead of running a frame, so that no physics step can overwrite the state
    // just set.
    vehicle().SimulateEngineAudio();
    const EngineSound expected = NextEngineSound(before, false);
    EXPECT_FLOAT_EQ(rev().pitch(), expected.revPitch);
    EXPECT_FLOAT_EQ(rev().volume(), before.revVolume);
    EXPECT_FLOAT_EQ(idle().volume(), before.idleVolume);
  }
}

TEST_F(VehicleFeedback, AFlyingVehicleKeepsTheEngineBlendOfNotDriving) {
  StartFalling();
  Press(true, false);
  RunFrames(2);
  ASSERT_TRUE(vehicle().MissionStarted());
  RunSeconds(1);
  ASSERT_FALSE(vehicle().IsGrounded());
  // Gas is held throughout, yet the pitch stays at its resting value: in the air the button works
  // the thrusters, not the wheels.
  EXPECT_NEAR(rev().pitch(), 1.2f, 1e-3f);
  EXPECT_NEAR(idle().volume(), 0.5f, 1e-3f);
  EXPECT_TRUE(thrusterSound().isPlaying());
}

TEST_F(VehicleFeedback, NoEngineBlendWhileARecoveryRuns) {
  StartOnFlatGround();
  Press(true, false);
  RunSeconds(0.5f);
  Press(false, false);
  vehicle().RestoreStuckVehicle();
  // Taken with the pitch still high and the controls released. A blend that kept running would
  // lower the pitch in the first frame, so exact equality shows that it is paused.
  const EngineSound frozen = Engine();
  for (int frame = 0; frame < 10 && vehicle().GetStuckState() == stuckState::restoring; ++frame) {
    RunFrames(1);
    EXPECT_EQ(rev().pitch(), frozen.revPitch);
    EXPECT_EQ(rev().volume(), frozen.revVolume);
    EXPECT_EQ(idle().volume(), frozen.idleVolume);
  }
}

struct ThrustCase {
  const char* what;
  bool gas;
  bool brake;
  const char* firing;
  bool sound;
};

TEST_F(VehicleFeedback, InTheAirGasFiresTheFrontThrusterAndBrakeTheRear) {
  StartFalling();
  // The rows share one fall and their order matters: they cover switching from front to rear and
  // back, stopping, and starting again after a stop.
  const ThrustCase cases[] = {
      {"gas", true, false, "front", true},
      {"brake", false, true, "rear", true},
      {"both: brake wins", true, true, "rear", true},
      {"gas again", true, false, "front", true},
      {"neither", false, false, "none", false},
      {"brake after a pause", false, true, "rear", true},
  };
  for (const ThrustCase& c : cases) {
    SCOPED_TRACE(c.what);
    Press(c.gas, c.brake);
    RunFrames(2);
    ASSERT_FALSE(vehicle().IsGrounded());
    EXPECT_EQ(Firing(), c.firing);
    EXPECT_EQ(thrusterSound().isPlaying(), c.sound);
    EXPECT_TRUE(thrusters().GetBool("isMidAir"));
    // "Firing" is the animator's state for the whole time in the air, and so is isMidAir; both
    // hold in the row where neither thruster emits.
    EXPECT_EQ(thrusters().currentStateName(), "Firing");
  }
  // A thruster that was firing leaves flames behind.
  EXPECT_FALSE(rear().particles().empty());
}

TEST_F(VehicleFeedback, SwitchingThrustersKeepsTheThrusterSoundRunning) {
  StartFalling();
  Press(true, false);
  RunFrames(30);
  const float playedBefore = thrusterSound().time();
  ASSERT_GT(playedBefore, 0);
  Press(false, true);
  RunFrames(2);
  EXPECT_EQ(Firing(), "rear");
  // A restart would put the play position back to at most a couple of frames, far below the 30
  // frames played before the switch.
  EXPECT_GT(thrusterSound().time(), playedBefore) << "not restarted";
}

enum class Stopper { Ground, EndZone, LevelLost };

struct StopCase {
  const char* what;
  Stopper stopper;
  // The expected isMidAir flag after the stop. Losing the level silences the thrusters but leaves
  // the animator flag set, unlike reaching ground.
  bool midAir;
};

TEST_F(VehicleFeedback, TouchingGroundTheEndZoneOrLosingStopsTheThrusters) {
  const StopCase cases[] = {
      {"ground comes within reach", Stopper::Ground, false},
      {"the end zone", Stopper::EndZone, true},
      {"the level is lost: switched off as it was", Stopper::LevelLost, true},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.what);
    StartFalling();
    Press(true, false);
    RunFrames(2);
    ASSERT_EQ(Firing(), "front");
    ASSERT_TRUE(thrusterSound().isPlaying());

    switch (c.stopper) {
      case Stopper::Ground: {
        // The wheels reach about 1.05 below the transform, so ground at 1.5 is within the probes'
        // reach but some 0.45 short of contact. The thrusters must stop on that reach, before the
        // landing.
        const float y = vehicle().transform().position().y - 1.5f;
        LayTrack({{-500, y}, {500, y}}, "Ground");
        break;
      }
      case Stopper::EndZone:
        vehicle().ReachedEnd();
        break;
      case Stopper::LevelLost:
        vehicle().GameLost();
        break;
    }
    RunFrames(1);
    EXPECT_EQ(Firing(), "none");
    EXPECT_FALSE(thrusterSound().isPlaying());
    EXPECT_EQ(thrusters().GetBool("isMidAir"), c.midAir);
  }
}

TEST_F(VehicleFeedback, GasOnTheGroundNeverFiresAThruster) {
  StartOnFlatGround();
  // The first pass holds gas and the second brake, with no release in between, so the change of
  // controls at speed is covered too.
  for (const bool brake : {false, true}) {
    Press(!brake, brake);
    RunSeconds(0.5f);
    EXPECT_EQ(Firing(), "none");
    EXPECT_FALSE(thrusterSound().isPlaying());
    EXPECT_FALSE(thrusters().GetBool("isMidAir"));
    EXPECT_EQ(thrusters().currentStateName(), "Stowed");
  }
}

/// Silent as a listener hears it: stopped, muted or at volume 0.
bool Silent(const AudioSource& source) { return !source.isPlaying() || source.mute() || source.volume() == 0; }

TEST_F(VehicleFeedback, OnceTheVehicleSwitchesItselfOffItsLoopsFallSilentWithinASecond) {
  struct Case {
    const char* what;
    const char* level;
    bool won;
  };
  const Case cases[] = {{"rolled out of the end station", "tests/end_station", true},
                        {"lost, thrusting in the air", "tests/vehicle_track", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.won) {
      LoadLevel(c.level);
      RunFrames(1);
      hud().GasDown();
      // The vehicle disabling itself marks the end of the run. The cap of 1200 frames keeps a
      // vehicle that never arrives from hanging the test; the ASSERT after the branches then
      // fails.
      for (int frame = 0; frame < 1200 && vehicle().enabled(); ++frame) RunFrames(1);
    } else {
      StartFalling();
      Press(true, false);
      RunFrames(2);
      ASSERT_TRUE(thrusterSound().isPlaying());
      manager().GameLost("heroDropped");
    }
    ASSERT_FALSE(vehicle().enabled());
    // Without this the silence below could pass for a vehicle that had made no sound in the first
    // place.
    EXPECT_FALSE(Silent(idle()) && Silent(rev())) << "the engine was heard as it switched off";
    RunSeconds(1);
    for (const AudioSource* loop : {&idle(), &rev(), &thrusterSound()}) EXPECT_TRUE(Silent(*loop));
    RunSeconds(3);
    for (const AudioSource* loop : {&idle(), &rev(), &thrusterSound()}) EXPECT_TRUE(Silent(*loop)) << "and stays so";
  }
}

TEST_F(VehicleFeedback, LandingsAreHeardByHowHardTheWheelsHit) {
  struct Case {
    const char* what;
    float drop;  // metres above the ground, wheels first
    bool heard;
  };
  const Case cases[] = {{"set down gently", 0.05f, false}, {"a small hop", 1.0f, true}, {"a long fall", 12.0f, true}};
  float louder = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadLevel();
    RunFrames(1);
    // Measured from where the vehicle is now, since the level has no track yet and it has already
    // run a frame. For a drop of 1 the ground lies 2.05 below the transform: 1.05 down to the
    // wheels and 1 of free fall.
    const float groundY = vehicle().transform().position().y - 1.05f - c.drop;
    LayTrack({{-500, groundY}, {500, groundY}}, "Ground");
    auto& landing = *vehicle().frontWheelPhysics->GetComponent<AudioSource>();
    bool heard = false;
    float volume = 0;
    for (int frame = 0; frame < 180 && !heard; ++frame) {
      RunFrames(1);
      heard = landing.isPlaying();
      // The loop ends in the first frame the landing is heard, so this is the volume of the first
      // impact and not of a later bounce.
      volume = landing.volume();
    }
    EXPECT_EQ(heard, c.heard);
    if (!c.heard) continue;
    // The rows must run from the lowest drop to the highest, because each heard landing is
    // compared with the one before. Starting at 0, the small hop must itself have some volume.
    EXPECT_GT(volume, louder) << "a harder landing is louder";
    louder = volume;
  }
}

}  // namespace
}  // namespace cr::testing
