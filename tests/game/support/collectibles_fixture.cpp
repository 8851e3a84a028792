/*
 * Loads the collectibles level, moves the vehicle about in it and finds the objects that tests
 * look at. StartLevel has to come first, since the other methods work on what the level contains.
 */
#include "collectibles_fixture.h"

#include <stdexcept>

#include "engine/camera/camera_cinematics_2d.h"
#include "engine/camera/camera_rig_2d.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "game/level/game_manager.h"
#include "game/vehicle/hero_controller.h"
#include "game/vehicle/vehicle_physics.h"

namespace cr::testing {
void CollectiblesTest::StartLevel() {
  LoadLevel("tests/collectibles/level");
  LayFlatTrack();
  RunFrames(1);
}

void CollectiblesTest::PlaceVehicleAt(float x) {
  // Only x changes: a vehicle in mid-air stays at that height.
  const Vec3 at = vehicle().transform().position();
  vehicle().transform().SetPosition({x, at.y, at.z});
  // Setting a position does not stop a body, so each one is halted; otherwise the vehicle would
  // carry its old motion to the new place.
  for (Rigidbody2D* body : bodies()) {
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
  }
}

Vec3 CollectiblesTest::HeroPosition() const { return hero().transform().position(); }

CameraRig2D& CollectiblesTest::rig() const { return *Camera::Current()->GetComponent<CameraRig2D>(); }

CameraCinematics2D& CollectiblesTest::cinematics() const {
  auto* found = Camera::Current()->GetComponent<CameraCinematics2D>();
  if (!found) throw std::runtime_error("the test level's camera has no CameraCinematics2D");
  return *found;
}

GameObject& CollectiblesTest::landmark() const {
  GameObject* found = GameObject::Find("Landmark");
  if (!found) throw std::runtime_error("the test level has no Landmark");
  return *found;
}

}  // namespace cr::testing
