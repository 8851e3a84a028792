/*
 * Runs a level scene with real physics on ground that the test lays itself. The constructor saves
 * a fresh progress record before any level loads. The accessors start from the game manager on
 * every call and keep nothing, so they work only once the level has started and spawned its
 * objects, and throw before that.
 */
#include "vehicle_fixture.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/math/angles.h"
#include "engine/math/quaternions.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/common/local_player.h"
#include "game/level/game_layers.h"
#include "game/level/game_manager.h"
#include "game/level/hud.h"
#include "game/vehicle/hero_controller.h"
#include "game/vehicle/vehicle_physics.h"
#include "vehicle_probe.h"

namespace cr::testing {

VehicleTest::VehicleTest() {
  runtime->AddModule(physics);
  LocalPlayer player;
  player.SetPlayerData(PlayerData{});
  player.SavePlayerData();
}

void VehicleTest::LoadLevel(const std::string& scene) { runtime->LoadScene(scene); }

GameObject& VehicleTest::LayTrack(std::vector<Vec2> points, const std::string& tag) {
  GameObject& ground = GameObject::Create("Terrain");
  ground.tag = tag;
  ground.layer = kLayerTrack;
  ground.AddComponent<EdgeCollider2D>().SetPoints(std::move(points));
  return ground;
}

GameObject& VehicleTest::LayFlatTrack(const std::string& tag) {
  // The end points at y = 10 make a wall at each end, which keeps the vehicle on the line.
  return LayTrack({{-50, 10}, {-50, 0}, {5000, 0}, {5000, 10}}, tag);
}

// Counts 60 frames to the second and rounds to the nearest: 0.33 s gives 19.8, so 20 frames.
void VehicleTest::RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

void VehicleTest::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) runtime->Frame(runtime->clock().fixedDeltaTime);
}

// Tries the plain rotation first, then shifts w and z by up to four float steps each way, 81 pairs
// at most, until the angle reads back equal. When none does, the test fails and the last pair
// tried stays set.
void VehicleTest::TurnTo(Transform& transform, float degrees) {
  // Moves `value` by whole float steps. The targets 2 and -2 lie outside the range of a unit
  // quaternion's parts, so the direction never flips.
  const auto nudge = [](float value, int steps) {
    for (; steps > 0; --steps) value = std::nextafter(value, 2.0f);
    for (; steps < 0; ++steps) value = std::nextafter(value, -2.0f);
    return value;
  };
  const Quat exact = AngleAxis(degrees, {0, 0, 1});
  const int offsets[] = {0, -1, 1, -2, 2, -3, 3, -4, 4};
  for (int w : offsets) {
    for (int z : offsets) {
      Quat rotation = exact;
      rotation.w = nudge(exact.w, w);
      rotation.z = nudge(exact.z, z);
      transform.SetRotation(rotation);
      if (Angle360(transform.eulerAngles().z) == degrees) return;
    }
  }
  ADD_FAILURE() << "no rotation reads " << degrees;
}

namespace {

template <class T>
T& Spawned(const ObjectRef<T>& ref) {
  // Turns an empty reference into an exception with a message, where using it directly would give
  // none.
  if (!ref) throw std::runtime_error("the level has not started, or VehicleHero or HUD did not spawn");
  return *ref;
}

}  // namespace

GameManager& VehicleTest::manager() const {
  GameManager* found = runtime->FindObjectOfType<GameManager>();
  if (!found) throw std::runtime_error("no GameManager: the level is not loaded");
  return *found;
}

VehiclePhysics& VehicleTest::vehicle() const { return Spawned(manager().vehiclePhysics); }
Rigidbody2D& VehicleTest::body() const { return Spawned(VehicleProbe{vehicle()}.body()); }
HUD& VehicleTest::hud() const { return Spawned(manager().hud); }
HeroController& VehicleTest::hero() const { return Spawned(manager().heroController); }

std::vector<Rigidbody2D*> VehicleTest::bodies() const {
  std::vector<Rigidbody2D*> all;
  for (const ObjectRef<Rigidbody2D>& body : vehicle().GetAllBodies()) all.push_back(body.Get());
  return all;
}

}  // namespace cr::testing
