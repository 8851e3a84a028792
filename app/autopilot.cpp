#include "app/autopilot.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "game/vehicle/vehicle_physics.h"

namespace cr {
namespace {

/// Which control the autopilot holds this frame.
enum class Pedal { None, Gas, Brake };

Pedal Choose(const VehiclePhysics& vehicle) {
  const float angle = vehicle.GetRotation();  // 0 upright, small positive nose-up
  const float nose = angle > 180 ? angle - 360 : angle;
  if (!vehicle.missionStarted) return Pedal::Gas;
  if (vehicle.isGrounded) {
    // Ease off when the nose rears up on the ground, so it does not flip over backwards.
    return nose > 35 ? Pedal::None : Pedal::Gas;
  }
  if (nose > 12) return Pedal::Brake;  // brake tilts the nose down
  if (nose < -12) return Pedal::Gas;   // gas lifts it
  return Pedal::None;
}

void SetHeld(ButtonStates<KeyCode>& keys, const ButtonStates<KeyCode>& before, std::vector<KeyCode> held) {
  std::sort(held.begin(), held.end());
  keys.held = held;
  keys.pressed.clear();
  keys.released.clear();
  for (KeyCode k : held)
    if (!before.IsHeld(k)) keys.pressed.push_back(k);
  for (KeyCode k : before.held)
    if (!std::binary_search(held.begin(), held.end(), k)) keys.released.push_back(k);
}

}  // namespace

InputFrame Autopilot::NextFrame() {
  InputFrame frame;
  std::vector<KeyCode> held;
  if (auto* vehicle = Runtime::Current().FindObjectOfType<VehiclePhysics>(); vehicle && vehicle->isActiveAndEnabled()) {
    switch (Choose(*vehicle)) {
      case Pedal::Gas:
        held.push_back(KeyCode::RightArrow);
        break;
      case Pedal::Brake:
        held.push_back(KeyCode::LeftArrow);
        break;
      case Pedal::None:
        break;
    }
  }
  SetHeld(frame.keys, previous_.keys, held);
  previous_ = frame;
  frame.quitRequested = devices_ && devices_->NextFrame().quitRequested;
  return frame;
}

}  // namespace cr
