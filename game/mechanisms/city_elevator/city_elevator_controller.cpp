/*
 * Runs each ride as a frame loop around one replaceable state object: the state keeps the flags of
 * its phase and answers questions, while the controller does the work on the scene. In an update,
 * a pending zone exit and the vehicle's reports go in first, then the door, vehicle and cabin
 * requests are carried out, and a successor state is taken last. The trigger callbacks feed the
 * same state and set or clear the current vehicle, without which mounting and unmounting do
 * nothing. The floor pair, rewritten on arrival, tells the next ride where it starts and which way
 * it was heading.
 */
#include "game/mechanisms/city_elevator/city_elevator_controller.h"

#include <array>
#include <string>

#include <glm/geometric.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/guides.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"
#include "engine/math/move_towards.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/game_manager.h"
#include "game/mechanisms/city_elevator/city_elevator_idle_state.h"
#include "game/vehicle/vehicle_physics.h"

namespace cr {
namespace {

// The left door travels from -2.29 to -6.8, 4.51 units, so it needs 91 frames; the right one
// covers 4.24 units in 85 and then waits for it.
constexpr float kDoorStep = 0.05f;  // local units per frame
// Compared with a squared distance, so the doors and cabin count as arrived within 0.00001 units.
constexpr float kArrivedSquared = 1e-10f;
constexpr float kGuideSize = 9;
constexpr int kTopFloor = 2;

bool At(Vec3 position, Vec3 target) {
  const Vec3 d = position - target;
  return glm::dot(d, d) < kArrivedSquared;
}

// Two boxes overlap when their ranges meet on both axes; boxes that merely touch at an edge count
// as overlapping.
bool Overlap(const Bounds2D& a, const Bounds2D& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

void WireBox(Guides& guides, Vec3 centre, float size, Color color) {
  const float h = size * 0.5f;
  const std::array<Vec3, 4> corners{centre + Vec3(-h, -h, 0), centre + Vec3(h, -h, 0), centre + Vec3(h, h, 0),
                                    centre + Vec3(-h, h, 0)};
  // The modulo closes the outline: after corner 3 the next index is 4 % 4 = 0.
  for (std::size_t i = 0; i < corners.size(); ++i) guides.AddLine(corners[i], corners[(i + 1) % 4], color);
}

}  // namespace

CityElevatorController::CityElevatorController() = default;
CityElevatorController::~CityElevatorController() = default;

// The update and the trigger callbacks use the state without a null check, so it has to exist
// before any of them runs.
void CityElevatorController::OnCreate() {
  gameManager = Runtime::Current().FindObjectOfType<GameManager>();
  state = std::make_unique<CityElevatorIdleState>();
}

void CityElevatorController::OnStart() {
  if (leftDoor) leftDoorRenderer = leftDoor->GetComponent<SpriteRenderer>();
  if (rightDoor) rightDoorRenderer = rightDoor->GetComponent<SpriteRenderer>();
  // The floor choice knows only the pairs a ride can leave behind; bring any other one to the
  // nearest of them rather than trap the vehicle in a cabin with nowhere to go.
  if (currentFloorIndex < 0) currentFloorIndex = 0;
  if (currentFloorIndex > kTopFloor) currentFloorIndex = kTopFloor;
  // A ride reaches the middle floor from 0 or 2 only; a scene pair of 1 and 1 becomes 1 and 0, as
  // if the cabin had come up from below.
  if (currentFloorIndex == 1 && previousFloorIndex != 0 && previousFloorIndex != kTopFloor) previousFloorIndex = 0;
}

void CityElevatorController::OnUpdate() {
  SettleFrozenExit();
  state->StateUpdate();
  // The reports precede the door questions: a capture reported now makes the capture state answer
  // with closed doors in this same frame, so doors still standing open are not taken as arrived.
  if (VehiclePhysics* vehicle = currentVehicle.Get()) {
    state->VehicleVelocityUpdate(vehicle->GetVelocity());
    state->VehicleCaptureStateUpdate(vehicle->GetElevatorCaptureState());
  }

  const bool leftAtTarget = MoveDoor(leftDoor.Get(), state->GetLeftDoorPosition());
  const bool rightAtTarget = MoveDoor(rightDoor.Get(), state->GetRightDoorPosition());
  SoundDoors(state->GetLeftDoorPosition(), leftAtTarget);
  const std::string layer(state->GetDoorsLayer());
  if (leftDoorRenderer) leftDoorRenderer->sortingLayer = layer;
  if (rightDoorRenderer) rightDoorRenderer->sortingLayer = layer;
  if (leftAtTarget && rightAtTarget) state->DoorsReachedTargetPosition();

  if (state->ShouldCaptureVehicle()) CaptureVehicle();
  if (state->ShouldReleaseVehicle()) ReleaseVehicle();
  if (state->ShouldMountVehicle()) MountVehicle();
  if (state->ShouldUnMountVehicle()) UnmountVehicle();

  // The floor pair goes in before the target is asked for, because the travel state answers -1
  // until it has worked out its next floor.
  state->ElevatorFloorState(currentFloorIndex, previousFloorIndex);
  if (const int target = state->ElevatorTargetFloorIndex(); target != -1) MoveCabin(target);
  if (elevatorTrigger && elevatorBody) elevatorTrigger->offset = Vec2(elevatorBody->localPosition());

  // The new state is first asked next frame.
  if (std::unique_ptr<CityElevatorState> next = state->NextState()) state = std::move(next);
}

// Only the left door is watched, since the states open and close both together. The first call
// just records the target, and a door that is already there makes no sound.
void CityElevatorController::SoundDoors(Vec3 leftTarget, bool leftAtTarget) {
  const bool moved = doorsStarted && !At(leftDoorTarget, leftTarget);
  leftDoorTarget = leftTarget;
  doorsStarted = true;
  if (moved && !leftAtTarget && doorSound) doorSound->Play();
}

bool CityElevatorController::MoveDoor(GameObject* door, Vec3 target) {
  // A missing door counts as arrived, so an elevator with one door or none still gets through the
  // phases that wait for the doors.
  if (!door) return true;
  Transform& t = door->transform();
  t.SetLocalPosition(MoveTowards(t.localPosition(), target, kDoorStep));
  return At(t.localPosition(), target);
}

void CityElevatorController::MoveCabin(int targetFloor) {
  Transform& cabin = *elevatorBody;
  // Throws when the list has no entry for the floor, so levelPositions needs one for each floor a
  // state can name.
  const Vec3 goal = levelPositions.at(static_cast<std::size_t>(targetFloor))->localPosition();
  cabin.SetLocalPosition(MoveTowards(cabin.localPosition(), goal, velocity));
  if (!At(cabin.localPosition(), goal)) return;
  if (bellSound) bellSound->Play();
  // The old floor must be saved before it is overwritten: arriving at 1 from 0 turns the pair (0,
  // 0) into current 1, previous 0.
  previousFloorIndex = currentFloorIndex;
  currentFloorIndex = state->ElevatorTargetFloorIndex();
  state->ElevatorReachedTargetPosition();
}

void CityElevatorController::OnTriggerEnter(Collider2D& other) {
  GameObject& object = other.gameObject();
  if (object.name != "Player") return;
  // A new entry proves the vehicle is in the zone, so an exit still waiting to be judged is
  // dropped.
  exitWhileFrozen = false;
  state->VehicleEnteredElevatorZone();
  if (!currentVehicle) currentVehicle = object.GetComponent<VehiclePhysics>();
}

void CityElevatorController::OnTriggerExit(Collider2D& other) {
  if (other.gameObject().name != "Player") return;
  // Freezing ends the vehicle's contacts, and a frozen body meets no static trigger, so the exit
  // of a frozen vehicle says nothing about where it is (it comes right after every mount). It is
  // judged once the vehicle moves again.
  if (currentVehicle && currentVehicle->IsPaused()) {
    exitWhileFrozen = true;
    return;
  }
  VehicleLeftZone();
}

void CityElevatorController::SettleFrozenExit() {
  if (!exitWhileFrozen) return;
  VehiclePhysics* vehicle = currentVehicle.Get();
  // The exit stays pending for as long as the vehicle is frozen, which covers the whole ride; a
  // vehicle that no longer exists falls through and counts as gone.
  if (vehicle && vehicle->IsPaused()) return;
  exitWhileFrozen = false;
  // Still inside: its next trigger entry is only the contact coming back.
  const Collider2D* body = vehicle ? vehicle->GetComponent<Collider2D>() : nullptr;
  if (body && elevatorTrigger && Overlap(body->bounds(), elevatorTrigger->bounds())) return;
  VehicleLeftZone();
}

// Forgetting the vehicle also ends its speed and capture reports, until the next entry sets it
// again.
void CityElevatorController::VehicleLeftZone() {
  state->VehicleExitedElevatorZone();
  currentVehicle.Reset();
}

void CityElevatorController::CaptureVehicle() {
  if (gameManager) gameManager->CaptureVehicleInElevator(transform().position());
}

void CityElevatorController::ReleaseVehicle() {
  if (gameManager) gameManager->ReleaseVehicleFromElevator();
}

void CityElevatorController::MountVehicle() {
  VehiclePhysics* vehicle = currentVehicle.Get();
  if (!vehicle) return;
  Transform& placement = vehicle->transform();
  // Repeated requests stop here. Going on would store the cabin as the original parent, and
  // unmounting could then no longer detach the vehicle.
  if (placement.parent() == elevatorBody.Get()) return;
  vehicle->PauseVehicle();
  originalVehicleParent = placement.parent();
  placement.SetParent(elevatorBody.Get());
}

void CityElevatorController::UnmountVehicle() {
  VehiclePhysics* vehicle = currentVehicle.Get();
  if (!vehicle) return;
  Transform& placement = vehicle->transform();
  // Only a vehicle mounted on this cabin is handed back, so a repeated request neither changes its
  // parent nor resumes it again.
  if (placement.parent() != elevatorBody.Get()) return;
  placement.SetParent(originalVehicleParent.Get());
  originalVehicleParent.Reset();
  vehicle->ResumeVehicle();
}

void CityElevatorController::OnDrawGuides(Guides& guides) {
  const std::array<Color, 3> colors{Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{1, 0.92156863f, 0.015686275f, 1}};
  for (std::size_t i = 0; i < colors.size(); ++i)
    if (const Transform* floor = transform().Find("Floor" + std::to_string(i)))
      WireBox(guides, floor->position(), kGuideSize, colors[i]);
}

void CityElevatorController::Bind(TypeBuilder<CityElevatorController>& type) {
  CR_FIELDS(type, leftDoor, rightDoor, elevatorBody, elevatorTrigger, velocity, levelPositions, currentFloorIndex,
            previousFloorIndex, doorSound, bellSound);
}

}  // namespace cr
