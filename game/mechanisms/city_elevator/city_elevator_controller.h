#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "game/mechanisms/city_elevator/city_elevator_state.h"

namespace cr {

class AudioSource;
class BoxCollider2D;
class GameManager;
class SpriteRenderer;
class VehiclePhysics;

/// Runs one city elevator: a cabin with two sliding doors that carries the vehicle between three
/// floors. Every frame it feeds the state the vehicle's speed and capture flag, moves the doors and
/// the cabin where the state says, carries out the vehicle actions it asks for (capture, release,
/// mount, unmount) and replaces it when it names a successor. Sits on the elevator's root object
/// with the trigger that detects the vehicle; the cabin, the floor positions and the trigger share
/// that parent, and the doors are children of the cabin.
class CityElevatorController : public Component {
 public:
  CR_COMPONENT(CityElevatorController, Component);

  // Scene fields.
  /// Moved by their local positions (x, 0, 0).
  ObjectRef<GameObject> leftDoor;
  ObjectRef<GameObject> rightDoor;
  /// The cabin; the vehicle rides as its child.
  ObjectRef<Transform> elevatorBody;
  /// Its offset follows the cabin, so the zone travels with it.
  ObjectRef<BoxCollider2D> elevatorTrigger;
  /// Cabin speed in local units per frame (not per second: the pace follows the 60 fps target).
  float velocity = 0.15f;
  /// Cabin positions of floors 0, 1 and 2, read by their local positions.
  std::vector<ObjectRef<Transform>> levelPositions;
  /// Where the cabin stands and where it last came from; they change on arrival.
  int currentFloorIndex = 0;
  int previousFloorIndex = 0;
  /// Played when the doors set off to open or close, and when the cabin arrives at a floor.
  ObjectRef<AudioSource> doorSound;
  ObjectRef<AudioSource> bellSound;

  CityElevatorController();
  ~CityElevatorController() override;

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnTriggerEnter(Collider2D& other) override;
  void OnTriggerExit(Collider2D& other) override;
  void OnDrawGuides(Guides& guides) override;

  /// The state in charge (null before the object is created).
  const CityElevatorState* CurrentState() const { return state.get(); }

 private:
  void CaptureVehicle();
  void ReleaseVehicle();
  void MountVehicle();
  void UnmountVehicle();
  void VehicleLeftZone();
  /// Decides a zone exit that arrived while the vehicle was frozen, once it is not.
  void SettleFrozenExit();
  /// Steps the door towards `target`; true when it is there (or there is no door).
  static bool MoveDoor(GameObject* door, Vec3 target);
  void MoveCabin(int targetFloor);
  /// The door sound when the state sends the doors somewhere new (not at the first frame).
  void SoundDoors(Vec3 leftTarget, bool leftAtTarget);

  ObjectRef<GameManager> gameManager;
  std::unique_ptr<CityElevatorState> state;
  ObjectRef<VehiclePhysics> currentVehicle;
  ObjectRef<SpriteRenderer> leftDoorRenderer;
  ObjectRef<SpriteRenderer> rightDoorRenderer;
  ObjectRef<Transform> originalVehicleParent;
  bool exitWhileFrozen = false;
  Vec3 leftDoorTarget{0, 0, 0};
  bool doorsStarted = false;
};

}  // namespace cr
