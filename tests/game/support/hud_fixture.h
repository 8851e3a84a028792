#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/input/input_module.h"
#include "engine/input/scripted_input.h"
#include "engine/math/types.h"
#include "engine/physics/physics_world.h"
#include "game_fixture.h"

namespace cr {
class Animator;
class GameManager;
class GameObject;
class HeroController;
class HUD;
class Rigidbody2D;
class SharedData;
class VehiclePhysics;
}  // namespace cr

namespace cr::testing {

/// A level built in code: scripted input on a 1280×720 screen, physics, the real localisation
/// table in English, and a game manager that never starts (its start would spawn the real
/// templates) holding a fresh progress record and the shared data.
class LevelTest : public GameTest {
 protected:
  LevelTest();
  ~LevelTest() override;

  void RunFrames(int frames);
  /// Analytics events written so far, as their JSON records.
  std::vector<nlohmann::json> EventRecords() const;
  /// The last event of that name; fails the test when there is none.
  nlohmann::json LastEvent(const std::string& name) const;
  /// A vehicle that stands still (disabled) with wheel probes: only its controls and states are
  /// looked at. Made at the origin, named "Player".
  VehiclePhysics& MakeStillVehicle();
  /// A silent mono WAV of `seconds` in the test folder; its path.
  std::string WriteClip(const std::string& name, float seconds) const;

  PhysicsWorld physics;
  ScriptedInput script;
  InputModule input{script};
  GameManager* manager = nullptr;
  SharedData* shared = nullptr;
};

/// The "HUD" template spawned into a level with a still vehicle, started by one frame.
class HudTest : public LevelTest {
 protected:
  HudTest();

  /// A HUD object by its path under the root ("PauseView/Panel/ResumeButton").
  GameObject& Widget(const std::string& path) const;
  /// The centre of the widget on the screen, in pixels.
  Vec2 Centre(const std::string& path) const;
  void TouchDown(int finger, const std::string& path);
  void TouchUp(int finger, const std::string& path);
  /// Down, a frame, up, a frame.
  void Tap(const std::string& path);
  void PressKey(KeyCode key);

  VehiclePhysics* vehicle = nullptr;
  HUD* hud = nullptr;
};

/// A hero riding a still vehicle whose velocity comes from a kinematic body the test sets, with every
/// part the hero can use: head with eye, seated sprite, inactive ragdoll, animator, voice, cookie
/// sound, speech canvas with bubble and label. Started by one frame.
class HeroTest : public LevelTest {
 protected:
  HeroTest();

  /// The vehicle's horizontal velocity and its angle (degrees, as GetRotation reads it).
  void SetVehicleMotion(float vx, float degrees);
  /// Head world angle, 0..360.
  float HeadAngle() const;
  std::string LabelText() const;
  bool BubbleShown() const;

  VehiclePhysics* vehicle = nullptr;
  Rigidbody2D* vehicleBody = nullptr;
  HeroController* hero = nullptr;
  Animator* animator = nullptr;
};

}  // namespace cr::testing
