#pragma once
#include "vehicle_fixture.h"

namespace cr {
class CameraCinematics2D;
class CameraRig2D;
class CameraShake2D;
}  // namespace cr

namespace cr::testing {

/// The collectibles test level (camera with rig, zoom, cinematics and shake; a "Landmark" object)
/// on flat ground, with the vehicle spawned.
class CollectiblesTest : public VehicleTest {
 protected:
  /// Loads the level and runs its first frame.
  void StartLevel();
  /// Puts the vehicle (and the hero riding it) at `x` on the ground, at rest.
  void PlaceVehicleAt(float x);
  /// The hero's collider position in the world.
  Vec3 HeroPosition() const;

  CameraRig2D& rig() const;
  CameraCinematics2D& cinematics() const;
  GameObject& landmark() const;
};

}  // namespace cr::testing
