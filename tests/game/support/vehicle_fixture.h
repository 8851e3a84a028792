#pragma once
#include <string>
#include <vector>

#include "engine/math/types.h"
#include "engine/physics/physics_world.h"
#include "game_fixture.h"

namespace cr {
class GameManager;
class GameObject;
class Transform;
class HeroController;
class HUD;
class Rigidbody2D;
class VehiclePhysics;
}  // namespace cr

namespace cr::testing {

/// A level scene with real physics: the game manager spawns "VehicleHero" and "HUD" on the first
/// frame; tests lay their own ground and drive through the HUD's controls.
class VehicleTest : public GameTest {
 protected:
  VehicleTest();

  /// Loads the scene (a level without ground by default); it starts with the next frame.
  void LoadLevel(const std::string& scene = "tests/vehicle_track");
  /// A solid line through `points` on the "Track" layer (tag "Terrain" unless told otherwise).
  GameObject& LayTrack(std::vector<Vec2> points, const std::string& tag = "Terrain");
  /// Flat ground at y = 0 from x = −50 to x = 5000.
  GameObject& LayFlatTrack(const std::string& tag = "Terrain");
  void RunSeconds(float seconds);
  void RunFrames(int frames);

  /// Turns the object about the screen axis so that its angle reads back exactly `degrees` (a
  /// plain AngleAxis may read a float step off, and the thresholds are tested exactly).
  static void TurnTo(Transform& transform, float degrees);

  /// The level's objects; these throw (failing the test) when they are missing.
  GameManager& manager() const;
  VehiclePhysics& vehicle() const;
  Rigidbody2D& body() const;
  HUD& hud() const;
  HeroController& hero() const;
  /// The three bodies: vehicle, front wheel, rear wheel.
  std::vector<Rigidbody2D*> bodies() const;

  PhysicsWorld physics;
};

}  // namespace cr::testing
