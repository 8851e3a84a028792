/*
 * Makes the city elevator's controller known to the type registry, with its doors, cabin body,
 * trigger, speed and floor data as named fields. The ride's state classes are not registered here.
 */
#include "game/mechanisms/city_elevator/city_elevator_types.h"

#include "engine/core/type_registry.h"
#include "engine/physics/box_collider_2d.h"
#include "game/mechanisms/city_elevator/city_elevator_controller.h"

namespace cr {

void RegisterCityElevatorTypes(TypeRegistry& registry) {
  // Each name is a string separate from its member pointer, so renaming a member does not change
  // the registered name.
  registry.Register<CityElevatorController>("CityElevatorController")
      .Field("leftDoor", &CityElevatorController::leftDoor)
      .Field("rightDoor", &CityElevatorController::rightDoor)
      .Field("elevatorBody", &CityElevatorController::elevatorBody)
      .Field("elevatorTrigger", &CityElevatorController::elevatorTrigger)
      .Field("velocity", &CityElevatorController::velocity)
      .Field("levelPositions", &CityElevatorController::levelPositions)
      .Field("currentFloorIndex", &CityElevatorController::currentFloorIndex)
      .Field("previousFloorIndex", &CityElevatorController::previousFloorIndex);
}

}  // namespace cr
