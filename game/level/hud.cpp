#include "game/level/hud.h"

#include "engine/input/input.h"
#include "game/level/game_manager.h"
#include "game/vehicle/vehicle_physics.h"

namespace cr {

void HUD::OnUpdate() {
  if (!gameManager || !gameManager->vehiclePhysics) return;
  const bool gasKey = Input::GetKey(KeyCode::RightArrow) || Input::GetKey(KeyCode::D) ||
                      Input::GetGamepadAxis(GamepadAxis::RightTrigger) > 0.5f;
  const bool brakeKey = Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::A) ||
                        Input::GetGamepadAxis(GamepadAxis::LeftTrigger) > 0.5f;
  VehiclePhysics& vehicle = *gameManager->vehiclePhysics;
  vehicle.userControlGas = gasHeld_ || gasKey;
  vehicle.userControlBrake = brakeHeld_ || brakeKey;
}

}  // namespace cr
