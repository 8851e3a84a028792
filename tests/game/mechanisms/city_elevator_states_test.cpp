// The seven elevator states on their own: what each answers after a few reports, and where it goes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/runtime.h"
#include "game/mechanisms/city_elevator/city_elevator_capture_state.h"
#include "game/mechanisms/city_elevator/city_elevator_doors_open_state.h"
#include "game/mechanisms/city_elevator/city_elevator_idle_state.h"
#include "game/mechanisms/city_elevator/city_elevator_release_state.h"
#include "game/mechanisms/city_elevator/city_elevator_travel_state.h"
#include "game/mechanisms/city_elevator/city_elevator_vehicle_mount_state.h"
#include "game/mechanisms/city_elevator/city_elevator_vehicle_unmount_state.h"

namespace cr::testing {
namespace {

using State = CityElevatorState;
using Reports = std::function<void(State&)>;

// The table compares against the constants that the states' base class declares, so moving a door
// or renaming a layer there changes both sides together and does not fail these tests.
constexpr Vec3 kClosedLeft = State::kLeftDoorClosed;
constexpr Vec3 kClosedRight = State::kRightDoorClosed;
constexpr Vec3 kOpenLeft = State::kLeftDoorOpen;
constexpr Vec3 kOpenRight = State::kRightDoorOpen;
constexpr std::string_view kDefault = State::kDefaultLayer;
constexpr std::string_view kVehicle = State::kVehicleLayer;

// What one state is expected to answer after its reports. The defaults stand for a state that asks
// for nothing: no request, no target floor (-1) and no next state, so a case spells out only what
// differs. The layer is a view, so it must point at text that outlives the case, as the constants
// above do.
struct Answers {
  bool capture = false;
  bool release = false;
  bool mount = false;
  bool unmount = false;
  int targetFloor = -1;
  std::string_view layer;
  Vec3 left{};
  Vec3 right{};
  /// Null: stays.
  std::optional<std::type_index> next;
};

// One row of the table. It holds a factory instead of a state, because a unique_ptr cannot be
// copied the way a test parameter is, and because each run needs a state that has seen no reports
// yet.
struct StateCase {
  std::string name;
  std::function<std::unique_ptr<State>()> make;
  Reports reports;
  Answers expected;
};

// Returns a factory for S and builds nothing itself. The state is made when the test calls the
// factory.
template <class S>
std::function<std::unique_ptr<State>()> Make() {
  return [] { return std::make_unique<S>(); };
}

template <class S>
std::optional<std::type_index> To() {
  return std::type_index(typeid(S));
}

// For the cases that check what a state answers before anything has been reported to it.
const Reports kNothing = [](State&) {};

Reports Speed(float x, float y) {
  return [=](State& s) { s.VehicleVelocityUpdate({x, y}); };
}

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages.
// Without it the parameter would be shown as raw bytes.
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

// The constructor fixes a frame at 1/60 s. The states are built without arguments, so time reaches
// them through the runtime, which has to live as long as the test.
class CityElevatorStates : public ::testing::TestWithParam<StateCase> {
 protected:
  CityElevatorStates() { runtime.clock().deltaTime = 1.0 / 60.0; }
  Runtime runtime;
};

// Asks one state everything in a fixed order: reports first, then a single StateUpdate, then the
// answers, and NextState at the end. NextState comes last because it is more than a question: the
// open-doors state counts its waiting time in that call, as the sequence test below shows.
TEST_P(CityElevatorStates, AnswersEveryQuestion) {
  const StateCase& c = GetParam();
  std::unique_ptr<State> state = c.make();
  c.reports(*state);
  state->StateUpdate();
  const Answers& e = c.expected;
  EXPECT_EQ(state->ShouldCaptureVehicle(), e.capture);
  EXPECT_EQ(state->ShouldReleaseVehicle(), e.release);
  EXPECT_EQ(state->ShouldMountVehicle(), e.mount);
  EXPECT_EQ(state->ShouldUnMountVehicle(), e.unmount);
  EXPECT_EQ(state->ElevatorTargetFloorIndex(), e.targetFloor);
  EXPECT_EQ(state->GetDoorsLayer(), e.layer);
  EXPECT_EQ(state->GetLeftDoorPosition(), e.left);
  EXPECT_EQ(state->GetRightDoorPosition(), e.right);
  std::unique_ptr<State> next = state->NextState();
  if (e.next) {
    // Stops the test here on null, because the next line dereferences the result.
    ASSERT_NE(next, nullptr);
    // Dereferencing gives the type of the object itself, not of the State pointer, so the state
    // must be exactly the expected class.
    EXPECT_EQ(std::type_index(typeid(*next)), *e.next);
  } else {
    EXPECT_EQ(next, nullptr);
  }
}

// The base answers from which the cases are built. They differ in the capture request, the doors'
// layer and the doors' positions; whatever is left out keeps its default from Answers.
const Answers kIdle{.layer = kDefault, .left = kClosedLeft, .right = kClosedRight};
const Answers kDoorsOpen{.layer = kDefault, .left = kOpenLeft, .right = kOpenRight};
const Answers kCapturing{.capture = true, .layer = kDefault, .left = kOpenLeft, .right = kOpenRight};
// Once the vehicle is reported captured, the doors close and move to the vehicle's layer, while
// the capture request stays up.
const Answers kCaptured{.capture = true, .layer = kVehicle, .left = kClosedLeft, .right = kClosedRight};
const Answers kCarrying{.layer = kVehicle, .left = kClosedLeft, .right = kClosedRight};
// Differs from kDoorsOpen only in the layer: the doors keep the vehicle's layer until the vehicle
// is reported as no longer captured.
const Answers kReleasing{.layer = kVehicle, .left = kOpenLeft, .right = kOpenRight};

// Takes its answers by value, so the shared constants above stay as they are.
Answers With(Answers a, std::optional<std::type_index> next) {
  a.next = next;
  return a;
}

// The answers during a ride: doors closed on the vehicle's layer, plus the target. Floor(-1)
// therefore equals kCarrying.
Answers Floor(int target) {
  Answers a = kCarrying;
  a.targetFloor = target;
  return a;
}

Reports FloorPair(int current, int previous) {
  return [=](State& s) { s.ElevatorFloorState(current, previous); };
}

// Each case's name becomes part of its test's name, so names must be unique and hold only letters,
// digits and underscores. The order of the reports inside a case matters, and several cases differ
// in nothing else.
INSTANTIATE_TEST_SUITE_P(
    Table, CityElevatorStates,
    ::testing::Values(
        StateCase{"IdleWaits", Make<CityElevatorIdleState>(), kNothing, kIdle},
        StateCase{"IdleOpensForTheVehicle", Make<CityElevatorIdleState>(),
                  [](State& s) { s.VehicleEnteredElevatorZone(); }, With(kIdle, To<CityElevatorDoorsOpenState>())},
        StateCase{"IdleForgetsAVehicleThatLeft", Make<CityElevatorIdleState>(),
                  [](State& s) {
                    s.VehicleEnteredElevatorZone();
                    s.VehicleExitedElevatorZone();
                  },
                  kIdle},
        StateCase{"IdleIgnoresTheRest", Make<CityElevatorIdleState>(),
                  [](State& s) {
                    // The same reports would move other states on: speed 0 leads from open doors
                    // to the capture, and the pair (0, 0) gives a ride the target 1. Idle must
                    // still answer -1 and stay.
                    s.VehicleVelocityUpdate({0, 0});
                    s.VehicleCaptureStateUpdate(true);
                    s.DoorsReachedTargetPosition();
                    s.ElevatorFloorState(0, 0);
                    s.ElevatorReachedTargetPosition();
                  },
                  kIdle},
        StateCase{"DoorsOpenCapturesNothingBeforeASpeedReport", Make<CityElevatorDoorsOpenState>(), kNothing,
                  kDoorsOpen},
        StateCase{"DoorsOpenCapturesAtExactlyCaptureSpeed", Make<CityElevatorDoorsOpenState>(), Speed(5, 0),
                  With(kDoorsOpen, To<CityElevatorCaptureState>())},
        StateCase{"DoorsOpenCapturesBackingIn", Make<CityElevatorDoorsOpenState>(), Speed(-5, 0),
                  With(kDoorsOpen, To<CityElevatorCaptureState>())},
        StateCase{"DoorsOpenLetsAFastVehiclePass", Make<CityElevatorDoorsOpenState>(), Speed(5.01f, 0), kDoorsOpen},
        StateCase{"DoorsOpenLooksOnlyAtHorizontalSpeed", Make<CityElevatorDoorsOpenState>(), Speed(1, -30),
                  With(kDoorsOpen, To<CityElevatorCaptureState>())},
        StateCase{"DoorsOpenWaitsForAVehicleThatLeft", Make<CityElevatorDoorsOpenState>(),
                  [](State& s) {
                    // Speed 0 would be slow enough for a capture, but the vehicle is outside. The
                    // state does not go idle at once either, since the doors first wait 3 s.
                    s.VehicleVelocityUpdate({0, 0});
                    s.VehicleExitedElevatorZone();
                  },
                  kDoorsOpen},
        StateCase{"DoorsOpenCapturesAReturningVehicle", Make<CityElevatorDoorsOpenState>(),
                  [](State& s) {
                    // The cases above capture after a speed report alone, so a new open-doors
                    // state already takes the vehicle to be inside. Here it has to leave first for
                    // its entry to count.
                    s.VehicleExitedElevatorZone();
                    s.VehicleEnteredElevatorZone();
                    s.VehicleVelocityUpdate({2, 0});
                  },
                  With(kDoorsOpen, To<CityElevatorCaptureState>())},
        StateCase{"CaptureAsksForTheVehicleWithDoorsOpen", Make<CityElevatorCaptureState>(), kNothing, kCapturing},
        StateCase{"CaptureIgnoresOpenDoorsBeforeTheCapture", Make<CityElevatorCaptureState>(),
                  [](State& s) {
                    // This arrival belongs to the doors opening. If it were remembered, the
                    // capture would count as closed in at once and the ride would begin with the
                    // doors still open.
                    s.DoorsReachedTargetPosition();
                    s.VehicleCaptureStateUpdate(true);
                  },
                  kCaptured},
        StateCase{"CaptureRidesOnceClosedAfterTheCapture", Make<CityElevatorCaptureState>(),
                  [](State& s) {
                    s.VehicleCaptureStateUpdate(true);
                    s.DoorsReachedTargetPosition();
                  },
                  With(kCaptured, To<CityElevatorVehicleMountState>())},
        StateCase{"CaptureGivesUpWhenTheVehicleLeaves", Make<CityElevatorCaptureState>(),
                  [](State& s) { s.VehicleExitedElevatorZone(); }, With(kCapturing, To<CityElevatorIdleState>())},
        StateCase{"CaptureLeavingWinsOverRiding", Make<CityElevatorCaptureState>(),
                  [](State& s) {
                    // Everything for the ride is in place here, so both ways out are possible. The
                    // exit must win, or the elevator would leave without its vehicle.
                    s.VehicleCaptureStateUpdate(true);
                    s.DoorsReachedTargetPosition();
                    s.VehicleExitedElevatorZone();
                  },
                  With(kCaptured, To<CityElevatorIdleState>())},
        StateCase{"CaptureIgnoresEntriesAndSpeed", Make<CityElevatorCaptureState>(),
                  [](State& s) {
                    s.VehicleEnteredElevatorZone();
                    s.VehicleVelocityUpdate({30, 0});
                  },
                  kCapturing},
        StateCase{"VehicleMountFixesTheVehicleForOneFrame", Make<CityElevatorVehicleMountState>(), kNothing,
                  [] {
                    // The mount request and the next state are expected together after a single
                    // update, which is what limits the request to one frame.
                    Answers a = With(kCarrying, To<CityElevatorTravelState>());
                    a.mount = true;
                    return a;
                  }()},
        StateCase{"TravelWithoutAFloorPairStays", Make<CityElevatorTravelState>(), kNothing, Floor(-1)},
        StateCase{"TravelFromTheGroundFloorGoesUp", Make<CityElevatorTravelState>(), FloorPair(0, 0), Floor(1)},
        StateCase{"TravelFromTheTopFloorGoesDown", Make<CityElevatorTravelState>(), FloorPair(2, 1), Floor(1)},
        StateCase{"TravelGoesOnUpFromTheMiddle", Make<CityElevatorTravelState>(), FloorPair(1, 0), Floor(2)},
        StateCase{"TravelGoesOnDownFromTheMiddle", Make<CityElevatorTravelState>(), FloorPair(1, 2), Floor(0)},
        StateCase{"TravelKnowsNoWayFromAnUnknownPair", Make<CityElevatorTravelState>(), FloorPair(1, 1), Floor(-1)},
        StateCase{"TravelKeepsTheFirstPairRecorded", Make<CityElevatorTravelState>(),
                  [](State& s) {
                    // The first pair, on floor 1 coming from 2, gives 0. The second would give 2,
                    // so a target of 0 shows that a later report does not turn a ride around.
                    s.ElevatorFloorState(1, 2);
                    s.ElevatorFloorState(1, 0);
                  },
                  Floor(0)},
        StateCase{"TravelUnmountsOnArrival", Make<CityElevatorTravelState>(),
                  [](State& s) {
                    s.ElevatorFloorState(0, 0);
                    s.ElevatorReachedTargetPosition();
                  },
                  With(Floor(1), To<CityElevatorVehicleUnmountState>())},
        StateCase{"TravelDropsTheTargetOnceArrived", Make<CityElevatorTravelState>(),
                  [](State& s) {
                    // The pair (1, 2) sets the target to 0. After the arrival, the report for the
                    // new floor must neither keep that target nor start a ride to 1, so the answer
                    // falls back to -1. In the case before, with no report after the arrival, the
                    // target is still there.
                    s.ElevatorFloorState(1, 2);
                    s.ElevatorReachedTargetPosition();
                    s.ElevatorFloorState(0, 1);
                  },
                  With(Floor(-1), To<CityElevatorVehicleUnmountState>())},
        StateCase{"VehicleUnmountFreesTheVehicleForOneFrame", Make<CityElevatorVehicleUnmountState>(), kNothing,
                  [] {
                    Answers a = With(kCarrying, To<CityElevatorReleaseState>());
                    a.unmount = true;
                    return a;
                  }()},
        StateCase{"ReleaseOpensTheDoors", Make<CityElevatorReleaseState>(), kNothing, kReleasing},
        StateCase{"ReleaseLetsGoOnceTheDoorsAreOpen", Make<CityElevatorReleaseState>(),
                  [](State& s) { s.DoorsReachedTargetPosition(); },
                  [] {
                    Answers a = kReleasing;
                    a.release = true;
                    return a;
                  }()},
        StateCase{"ReleaseWaitsForTheVehicleToDriveOut", Make<CityElevatorReleaseState>(),
                  [](State& s) {
                    s.DoorsReachedTargetPosition();
                    s.VehicleCaptureStateUpdate(false);
                  },
                  [] {
                    Answers a = kDoorsOpen;
                    a.release = true;
                    return a;
                  }()},
        StateCase{"ReleaseClosesBehindTheVehicle", Make<CityElevatorReleaseState>(),
                  [](State& s) {
                    // Going idle takes all three reports: doors open, vehicle no longer captured,
                    // vehicle out of the zone. The two cases after this one leave out the first
                    // and the second in turn, and both must stay.
                    s.DoorsReachedTargetPosition();
                    s.VehicleCaptureStateUpdate(false);
                    s.VehicleExitedElevatorZone();
                  },
                  [] {
                    Answers a = With(kDoorsOpen, To<CityElevatorIdleState>());
                    a.release = true;
                    return a;
                  }()},
        StateCase{"ReleaseWaitsForTheDoorsEvenWhenTheVehicleIsOut", Make<CityElevatorReleaseState>(),
                  [](State& s) {
                    s.VehicleCaptureStateUpdate(false);
                    s.VehicleExitedElevatorZone();
                  },
                  kDoorsOpen},
        StateCase{"ReleaseWaitsWhileTheVehicleStillReportsCaptured", Make<CityElevatorReleaseState>(),
                  [](State& s) {
                    s.DoorsReachedTargetPosition();
                    s.VehicleExitedElevatorZone();
                  },
                  [] {
                    Answers a = kReleasing;
                    a.release = true;
                    return a;
                  }()}),
    [](const ::testing::TestParamInfo<StateCase>& param) { return param.param.name; });

class CityElevatorStateSequences : public ::testing::Test {
 protected:
  CityElevatorStateSequences() { runtime.clock().deltaTime = 1.0 / 60.0; }
  Runtime runtime;
};

// Calls only NextState, once per frame, so the wait has to advance inside that call.
TEST_F(CityElevatorStateSequences, DoorsCloseThreeSecondsAfterTheVehicleLeftAndItsReturnRestartsTheWait) {
  CityElevatorDoorsOpenState state;
  // 20 is well above the capture speed of 5, so the state cannot leave for the capture while the
  // vehicle is inside.
  state.VehicleVelocityUpdate({20, 0});
  const auto framesUntilIdle = [&state] {
    // Ten seconds of frames bound the search. If the state never changes, the -1 returned below
    // fails the lower bound at the end.
    for (int frame = 1; frame <= 600; ++frame) {
      std::unique_ptr<State> next = state.NextState();
      if (next) {
        EXPECT_EQ(std::type_index(typeid(*next)), std::type_index(typeid(CityElevatorIdleState)));
        return frame;
      }
    }
    return -1;
  };
  for (int frame = 0; frame < 120; ++frame) EXPECT_EQ(state.NextState(), nullptr);  // fast and inside: stays

  state.VehicleExitedElevatorZone();
  // 100 frames are about 1.7 s of the 3 s. Had the return not restarted the wait, only some 80
  // frames would be left, far below the 181 expected.
  for (int frame = 0; frame < 100; ++frame) EXPECT_EQ(state.NextState(), nullptr);
  state.VehicleEnteredElevatorZone();
  state.VehicleExitedElevatorZone();
  // 3 s of 1/60 s frames, then the frame that finds the delay spent (float sums may take one more).
  const int frames = framesUntilIdle();
  EXPECT_GE(frames, 181);
  EXPECT_LE(frames, 182);
}

struct RideCase {
  int current;
  int previous;
  std::vector<int> floors;
};

// Feeds each target back as the next current floor. From (0, 0) the pairs run (1, 0), (2, 1), (1,
// 2), (0, 1), (1, 0), which gives the floors 1, 2, 1, 0, 1, 2.
TEST_F(CityElevatorStateSequences, SuccessiveRidesVisitTheFloorsUpAndDownAgain) {
  const RideCase cases[] = {
      {0, 0, {1, 2, 1, 0, 1, 2}},
      {1, 2, {0, 1, 2, 1}},
      {1, 0, {2, 1, 0, 1}},
      {2, 1, {1, 0, 1, 2}},
  };
  for (const RideCase& c : cases) {
    int current = c.current;
    int previous = c.previous;
    std::vector<int> visited;
    for (std::size_t ride = 0; ride < c.floors.size(); ++ride) {
      // Each ride needs a new state, because a used one holds on to the first pair it was given.
      CityElevatorTravelState travel;
      travel.ElevatorFloorState(current, previous);
      const int target = travel.ElevatorTargetFloorIndex();
      // The way the controller books an arrival.
      previous = current;
      // Only now may current change. With the two assignments swapped, the pair after the first
      // ride would be (1, 1), from which no target follows.
      current = target;
      visited.push_back(target);
    }
    EXPECT_EQ(visited, c.floors) << "from floor " << c.current << " after " << c.previous;
  }
}

}  // namespace
}  // namespace cr::testing
