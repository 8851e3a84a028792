/*
 * Runs the elevator level frame by frame and checks after each frame what the current state
 * demands of the doors, the cabin and the vehicle. StepUntil calls Step, and Step runs one frame,
 * reads the controller afterwards and appends to the records that the ride tests compare at the
 * end. Some checks compare with values kept from the previous Step, so a frame run by other means
 * leaves a gap in the records and a stale value to compare with.
 */
#include "city_elevator_fixture.h"

#include <typeindex>
#include <unordered_map>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/mechanisms/city_elevator/city_elevator_capture_state.h"
#include "game/mechanisms/city_elevator/city_elevator_controller.h"
#include "game/mechanisms/city_elevator/city_elevator_doors_open_state.h"
#include "game/mechanisms/city_elevator/city_elevator_idle_state.h"
#include "game/mechanisms/city_elevator/city_elevator_release_state.h"
#include "game/mechanisms/city_elevator/city_elevator_travel_state.h"
#include "game/mechanisms/city_elevator/city_elevator_vehicle_mount_state.h"
#include "game/mechanisms/city_elevator/city_elevator_vehicle_unmount_state.h"
#include "game/vehicle/vehicle_physics.h"

namespace cr::testing {
namespace {

// All four comparisons are inclusive, so boxes that merely share an edge count as overlapping.
bool Overlap(const Bounds2D& a, const Bounds2D& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

}  // namespace

// Searches the runtime on each call instead of keeping a pointer, and throws when there is no
// controller, so callers can use the result unchecked.
CityElevatorController& CityElevatorTest::elevator() const {
  auto* found = runtime->FindObjectOfType<CityElevatorController>();
  if (!found) throw std::runtime_error("no CityElevatorController: the level is not loaded");
  return *found;
}

Transform& CityElevatorTest::cabin() const { return *elevator().elevatorBody; }

std::string CityElevatorTest::StateName() const {
  // Keyed by concrete class. A new state class needs an entry here, because at() throws for a type
  // that is not in the table.
  static const std::unordered_map<std::type_index, std::string> names{
      {typeid(CityElevatorIdleState), "Idle"},       {typeid(CityElevatorDoorsOpenState), "DoorsOpen"},
      {typeid(CityElevatorCaptureState), "Capture"}, {typeid(CityElevatorVehicleMountState), "VehicleMount"},
      {typeid(CityElevatorTravelState), "Travel"},   {typeid(CityElevatorVehicleUnmountState), "VehicleUnmount"},
      {typeid(CityElevatorReleaseState), "Release"},
  };
  const CityElevatorState* state = elevator().CurrentState();
  return state ? names.at(typeid(*state)) : "none";
}

bool CityElevatorTest::VehicleInZone() const {
  return Overlap(body().GetComponent<BoxCollider2D>()->bounds(), elevator().elevatorTrigger->bounds());
}

void CityElevatorTest::Step() {
  // Read before the frame runs, so that a floor change during it shows: 0 before and 1 after
  // appends 1 to the arrivals.
  const int floor = elevator().currentFloorIndex;
  RunFrames(1);
  const std::string now = StateName();
  const bool changed = states.empty() || states.back() != now;
  if (changed) states.push_back(now);
  if (elevator().currentFloorIndex != floor) arrivals.push_back(elevator().currentFloorIndex);

  const Transform& left = elevator().leftDoor->transform();
  const Transform& right = elevator().rightDoor->transform();
  const bool doorsClosed = left.localPosition() == CityElevatorState::kLeftDoorClosed &&
                           right.localPosition() == CityElevatorState::kRightDoorClosed;
  const Vec3 offset = vehicle().transform().position() - cabin().position();
  // The first frame of Capture is left out, since the door position kept from the frame before
  // belongs to another state. After that the left door's x may stay or fall but not rise, as
  // rising means closing.
  if (now == "Capture" && !vehicle().GetElevatorCaptureState() && !changed) {
    EXPECT_LE(left.localPosition().x, lastLeftDoorX_) << "the doors close before the vehicle is captured";
  }
  if (now == "VehicleMount") {
    EXPECT_TRUE(vehicle().GetElevatorCaptureState());
    EXPECT_TRUE(doorsClosed);
  }
  if (now == "Travel") {
    // Frozen, carried as the cabin's child, behind closed doors.
    EXPECT_TRUE(doorsClosed);
    EXPECT_TRUE(vehicle().IsPaused());
    EXPECT_EQ(vehicle().transform().parent(), &cabin());
    for (Rigidbody2D* b : bodies()) EXPECT_TRUE(b->isKinematic());
    // The offset on the first Travel frame becomes the reference, and later frames of the same
    // ride must stay within a thousandth of a unit of it.
    if (changed) carriedOffset_ = offset;
    EXPECT_LT(glm::length(offset - carriedOffset_), 1e-3f) << "the vehicle slides in the cabin";
  }
  // Kept for the next call, so it has to come after the Capture check that reads the old value.
  lastLeftDoorX_ = left.localPosition().x;
}

bool CityElevatorTest::StepUntil(const std::function<bool()>& done, int maxFrames) {
  // The condition is tested before each step, so one that already holds costs no frame. The test
  // after the loop catches a condition met by the very last frame.
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Step();
  }
  return done();
}

}  // namespace cr::testing
